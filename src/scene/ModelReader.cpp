/*
 * Turns a file or a memory block into a linked scene tree, or into an error message prefixed with
 * the given name.
 */
#include "scene/ModelReader.h"

#include "scene/ISceneNode.h"
#include "scene/InputStream.h"
#include "scene/ModelLinker.h"
#include "scene/SceneNodeTypeRegistry.h"

namespace torsanel {

namespace {

ModelReadResult ReadModel(InputStream& in, const std::string& name) {
    ModelReadResult result;
    std::unique_ptr<ISceneNode> root;
    if (!in.Failed()) {
        // The empty case is failed by name; the node reader then sees only zeros.
        if (in.Size() == 0)
            in.FailAt(0, "the file is empty");
        root = ReadSceneNode(in, nullptr);
    }
    if (in.Failed() || !root) {
        result.error = name + ": " + (in.Failed() ? in.Error() : "no model");
        return result;
    }
    // Linking runs only on a fully read tree.
    LinkModel(*root);
    result.root = std::move(root);
    return result;
}

} // namespace

ModelReadResult ReadModelFile(const std::string& path) {
    InputStream in(path);
    return ReadModel(in, path);
}

ModelReadResult ReadModelBytes(std::span<const std::uint8_t> bytes, const std::string& name) {
    InputStream in(bytes);
    return ReadModel(in, name);
}

} // namespace torsanel
