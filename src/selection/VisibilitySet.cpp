#include "selection/VisibilitySet.h"

#include "scene/RenderSceneNode.h"
#include "selection/LineReader.h"
#include "selection/SceneNameIndex.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_set>
#include <vector>

namespace torsanel {

namespace {

std::string SetText(ISceneNode& sceneRoot) {
    std::string text(kVisibilitySetHeader);
    text += "\r\n";
    for (const auto& [name, node] : SceneNameIndex(sceneRoot).Ordered()) {
        // A name holding a line end would be read back as other names; it cannot be stored.
        if (!node->visible || name.find('\n') != std::string_view::npos)
            continue;
        text += name;
        text += "\r\n";
    }
    return text;
}

// Saving over a symbolic link replaces the file it points to, not the link.
std::string ResolveTarget(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_symlink(path, error))
        return path;
    const std::filesystem::path real = std::filesystem::weakly_canonical(path, error);
    return error ? path : real.string();
}

// A new file beside target that no one else uses; -1 with errno on failure. Its name is short, so a
// target whose own name is near the longest a folder allows still gets one.
int CreateTemporary(const std::string& target, std::string& temporary) {
    static unsigned counter = 0;
    const std::string folder = std::filesystem::path(target).parent_path().string();
    const std::string prefix = folder.empty() ? std::string() : folder + "/";
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = prefix + ".tnvs-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + ".tmp";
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

std::string SaveFailure(const std::string& path, int error) {
    return "Failed to save visibility set " + path + ": " + std::strerror(error);
}

} // namespace

std::string SaveVisibilitySet(ISceneNode& sceneRoot, const std::string& path) {
    const std::string text = SetText(sceneRoot);
    const std::string target = ResolveTarget(path);
    std::string temporary;
    const int fd = CreateTemporary(target, temporary);
    if (fd < 0)
        return SaveFailure(path, errno);

    // A file saved over keeps its permissions.
    struct stat old {};
    if (stat(target.c_str(), &old) == 0)
        (void)fchmod(fd, old.st_mode & 07777);

    bool ok = WriteAll(fd, text) && fsync(fd) == 0;
    int error = ok ? 0 : errno;
    if (close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && rename(temporary.c_str(), target.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        unlink(temporary.c_str());
        return SaveFailure(path, error);
    }
    return {};
}

VisibilitySetLoad LoadVisibilitySet(ISceneNode& sceneRoot, std::istream& in) {
    // Lines as long as the longest name are read, so every name the model has comes back; a longer
    // line names nothing and is skipped unread.
    const SceneNameIndex index(sceneRoot);
    std::size_t longestName = LineReader::kMaxLineLength;
    index.ForEach([&](RenderSceneNode* node) { longestName = std::max(longestName, node->Name().size()); });
    LineReader lines(in, longestName);
    std::string_view line;
    if (lines.Next(line) != LineReader::Result::Line || line != kVisibilitySetHeader) {
        return {lines.Failed() ? "the file could not be read" : "it is not a Torsanel visibility set"};
    }
    std::vector<RenderSceneNode*> shown;
    std::unordered_set<std::string> missing;
    std::size_t tooLong = 0;
    for (LineReader::Result result; (result = lines.Next(line)) != LineReader::Result::End;) {
        if (result == LineReader::Result::TooLong)
            ++tooLong;
        else if (RenderSceneNode* node = index.Find(line))
            shown.push_back(node);
        else if (!line.empty())
            missing.emplace(line);
    }
    if (lines.Failed())
        return {"the file could not be read"};
    const std::size_t notFound = missing.size() + tooLong;
    // A set of another model would hide everything here: it is refused. A file with the header alone
    // names nothing and is what saving writes when everything is hidden.
    if (shown.empty() && notFound != 0)
        return {"it names no structure of this model"};

    index.ForEach([](RenderSceneNode* node) { node->visible = false; });
    for (RenderSceneNode* node : shown)
        node->visible = true;
    return {{}, notFound};
}

VisibilitySetLoad LoadVisibilitySet(ISceneNode& sceneRoot, const std::string& path) {
    const std::string failed = "Failed to load visibility set " + path + ": ";
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open())
        return {failed + (errno != 0 ? std::strerror(errno) : "the file could not be opened")};
    VisibilitySetLoad load = LoadVisibilitySet(sceneRoot, in);
    if (!load.Loaded())
        load.error = failed + load.error;
    return load;
}

} // namespace torsanel
