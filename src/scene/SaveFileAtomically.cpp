#include "scene/SaveFileAtomically.h"

#include "scene/RegularFile.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace torsanel {

namespace {

// The file the text goes to for path, or the reason nothing may be saved there. Only a regular file,
// a missing file, or a link to a regular file is written: renaming over a device, a FIFO or a folder
// would replace it (as root, the system's own /dev/full). A link whose target does not exist is
// refused rather than followed: it often points into a folder that is not there now (a drive not
// mounted), and replacing the link itself would cut what it joined.
std::string Target(const std::string& path, std::string& target) {
    target = path;
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0)
        return errno == ENOENT ? std::string() : std::strerror(errno);
    if (S_ISREG(status.st_mode))
        return {};
    if (!S_ISLNK(status.st_mode))
        return RegularFileProblem(path);
    if (std::string problem = RegularFileProblem(path); !problem.empty())
        return problem;
    std::error_code error;
    const std::filesystem::path real = std::filesystem::canonical(path, error);
    if (error)
        return error.message();
    target = real.string();
    return {};
}

// Removes temporary files of kind that a save of this program left in folder when it was killed
// before it could rename them: named as CreateTemporary names them, owned by this user, and made by
// a process that no longer runs.
void RemoveStaleTemporaries(const std::string& folder, std::string_view kind) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr)
        return;
    const std::string prefix = std::string(kind) + "-";
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (!name.starts_with(prefix) || !name.ends_with(".tmp"))
            continue;
        const std::string_view numbers = name.substr(prefix.size(), name.size() - prefix.size() - 4);
        const std::size_t dash = numbers.find('-');
        if (dash == 0 || dash == std::string_view::npos || dash + 1 == numbers.size() ||
            numbers.find_first_not_of("0123456789-") != std::string_view::npos ||
            numbers.find('-', dash + 1) != std::string_view::npos || dash > 9)
            continue;
        const pid_t pid = static_cast<pid_t>(std::stol(std::string(numbers.substr(0, dash))));
        if (pid == getpid() || ::kill(pid, 0) == 0 || errno != ESRCH)
            continue;
        const std::string file = (folder.empty() ? std::string() : folder + "/") + std::string(name);
        struct stat status {};
        if (::lstat(file.c_str(), &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == getuid())
            ::unlink(file.c_str());
    }
    ::closedir(dir);
}

// A new file beside target that no one else uses; -1 with errno on failure. Its name is short, so a
// target whose own name is near the longest a folder allows still gets one.
int CreateTemporary(const std::string& target, std::string_view kind, std::string& temporary) {
    static unsigned counter = 0;
    const std::string folder = std::filesystem::path(target).parent_path().string();
    const std::string prefix = folder.empty() ? std::string() : folder + "/";
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = prefix + std::string(kind) + "-" + std::to_string(getpid()) + "-" +
                    std::to_string(counter++) + ".tmp";
        const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Writes, flushes to the disk and closes fd; 0 or the first error.
int Finish(int fd, std::string_view text) {
    int error = WriteAll(fd, text) && fsync(fd) == 0 ? 0 : errno;
    if (close(fd) != 0 && error == 0)
        error = errno;
    return error;
}

} // namespace

std::string SaveTargetProblem(const std::string& path) {
    std::string target;
    return Target(path, target);
}

FileResult SaveFileAtomically(const std::string& path, std::string_view text, std::string_view kind) {
    std::string target;
    if (std::string problem = Target(path, target); !problem.empty())
        return FileResult::Failed(path, std::move(problem));
    std::string temporary;
    const int fd = CreateTemporary(target, kind, temporary);
    if (fd < 0)
        return FileResult::Failed(path, std::strerror(errno));
    struct stat old {};
    if (stat(target.c_str(), &old) == 0)
        (void)fchmod(fd, old.st_mode & 07777);
    int error = Finish(fd, text);
    if (error == 0 && rename(temporary.c_str(), target.c_str()) != 0)
        error = errno;
    if (error != 0) {
        unlink(temporary.c_str());
        return FileResult::Failed(path, std::strerror(error));
    }
    RemoveStaleTemporaries(std::filesystem::path(target).parent_path().string(), kind);
    return FileResult::Done(path);
}

} // namespace torsanel
