#include "selection/VisibilitySet.h"

#include "scene/RegularFile.h"
#include "scene/RenderSceneNode.h"
#include "scene/SaveFileAtomically.h"
#include "selection/LineReader.h"
#include "selection/SceneNameIndex.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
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

} // namespace

FileResult SaveVisibilitySet(ISceneNode& sceneRoot, const std::string& path) {
    return SaveFileAtomically(path, SetText(sceneRoot), ".tnvs").Saying("Failed to save visibility set");
}

VisibilitySetLoad LoadVisibilitySet(ISceneNode& sceneRoot, std::istream& in) {
    // Lines as long as the longest name are read, so every name the model has comes back; a longer
    // line names nothing and is skipped unread.
    const SceneNameIndex index(sceneRoot);
    std::size_t longestName = LineReader::kMaxLineLength;
    index.ForEach([&](RenderSceneNode* node) { longestName = std::max(longestName, node->Name().size()); });
    // Line ends of any system, as an editor may have saved the file.
    LineReader lines(in, longestName, kMaxVisibilitySetBytes, true);
    std::string_view line;
    const LineReader::Result first = lines.Next(line);
    // An editor may have put a byte order mark before the header.
    if (first == LineReader::Result::Line && line.starts_with("\xEF\xBB\xBF"))
        line.remove_prefix(3);
    if (first != LineReader::Result::Line || line != kVisibilitySetHeader) {
        return {FileResult::Failed({}, lines.Failed() ? "the file could not be read"
                                                      : "it is not a Torsanel visibility set")};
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
    if (lines.TooLarge())
        return {FileResult::Failed({}, "it is larger than " + ByteCountText(kMaxVisibilitySetBytes))};
    if (lines.Failed())
        return {FileResult::Failed({}, "the file could not be read")};
    const std::size_t notFound = missing.size() + tooLong;
    // A set of another model would hide everything here: it is refused. A file with the header alone
    // names nothing and is what saving writes when everything is hidden.
    if (shown.empty() && notFound != 0)
        return {FileResult::Failed({}, "it names no structure of this model")};

    index.ForEach([](RenderSceneNode* node) { node->visible = false; });
    for (RenderSceneNode* node : shown)
        node->visible = true;
    return {FileResult::Done({}), notFound};
}

VisibilitySetLoad LoadVisibilitySet(ISceneNode& sceneRoot, const std::string& path) {
    const char* failedTo = "Failed to load visibility set";
    RegularFile file(path, kMaxVisibilitySetBytes);
    if (!file.IsOpen())
        return {FileResult::Failed(path, file.Problem()).Saying(failedTo)};
    VisibilitySetLoad load = LoadVisibilitySet(sceneRoot, file.Stream());
    load.file.path = path;
    load.file.failedTo = failedTo;
    return load;
}

} // namespace torsanel
