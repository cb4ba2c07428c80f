#include "scene/SaveFileAtomically.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace torsanel {

namespace {

std::string ResolveTarget(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_symlink(path, error))
        return path;
    const std::filesystem::path real = std::filesystem::weakly_canonical(path, error);
    return error ? path : real.string();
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

std::string SaveFileAtomically(const std::string& path, std::string_view text, std::string_view kind) {
    const std::string target = ResolveTarget(path);
    std::string temporary;
    const int fd = CreateTemporary(target, kind, temporary);
    if (fd < 0)
        return std::strerror(errno);
    struct stat old {};
    if (stat(target.c_str(), &old) == 0)
        (void)fchmod(fd, old.st_mode & 07777);
    int error = Finish(fd, text);
    if (error == 0 && rename(temporary.c_str(), target.c_str()) != 0)
        error = errno;
    if (error != 0) {
        unlink(temporary.c_str());
        return std::strerror(error);
    }
    return {};
}

} // namespace torsanel
