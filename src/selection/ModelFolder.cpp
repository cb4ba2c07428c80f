/*
 * Maps a model folder to the paths of its data files by joining the folder with the names in
 * data_files, and hands the model and node list reads on to their readers. Name reads the first
 * line of the name file, cuts it to 200 characters and strips trailing blanks. When that gives
 * nothing, it falls back to the folder's own name.
 */
#include "selection/ModelFolder.h"

#include "scene/DataFiles.h"
#include "selection/NodeListReader.h"
#include "selection/RootSelectionNode.h"

#include <fstream>

namespace torsanel {

std::string ModelFolder::ModelPath() const {
    return File(data_files::kModel);
}

std::string ModelFolder::NodeListPath() const {
    return File(data_files::kNodeList);
}

std::string ModelFolder::OtherNamesPath() const {
    return File(data_files::kOtherNames);
}

std::string ModelFolder::NamesPath() const {
    return File(data_files::kNames);
}

std::string ModelFolder::StartPagePath() const {
    return File(data_files::kStartPage);
}

std::string ModelFolder::Name() const {
    // Read only when it is a file (a FIFO would block) and only a line's worth.
    constexpr std::size_t kLongestName = 200;
    const std::filesystem::path path = folder_ / data_files::kModelName;
    std::error_code ec;
    std::string name;
    if (std::filesystem::is_regular_file(path, ec)) {
        std::ifstream in(path, std::ios::binary);
        std::getline(in, name);
        if (name.size() > kLongestName)
            name.resize(kLongestName);
        // Trailing spaces, tabs and a CR from a CR LF file are cut; a line made only of these
        // becomes empty, so the folder name is used.
        if (const std::size_t end = name.find_last_not_of(" \t\r"); end != std::string::npos)
            name.resize(end + 1);
        else
            name.clear();
    }
    if (!name.empty())
        return name;
    std::filesystem::path folder = folder_.lexically_normal();
    // A path ending in a separator, like "models/heart/", has an empty filename even after
    // normalising; its parent "models/heart" gives "heart".
    if (folder.filename().empty())
        folder = folder.parent_path();
    // "." or an empty path has no name of its own, so the working folder's name is used; ec keeps
    // a failure from throwing.
    if (folder.empty() || folder == ".")
        folder = std::filesystem::current_path(ec);
    return folder.filename().string();
}

bool ModelFolder::HasNodeList() const {
    // error makes exists answer false instead of throwing when the path cannot be checked.
    std::error_code error;
    return std::filesystem::exists(NodeListPath(), error);
}

ModelReadResult ModelFolder::ReadModel() const {
    return ReadModelFile(ModelPath());
}

std::unique_ptr<RootSelectionNode> ModelFolder::ReadNodeList(ISceneNode& scene,
                                                             const std::filesystem::path& logFolder,
                                                             IMessageSink& messages) const {
    return ReadNodeListSpecification(scene, NodeListPath(), ErrorLogPath(logFolder), messages);
}

std::string ModelFolder::ErrorLogPath(const std::filesystem::path& logFolder) {
    return (logFolder / data_files::kErrorLog).string();
}

} // namespace torsanel
