/*
 * Built by one walk of the graph, after which Find is a map look-up. When two render nodes share a
 * pick name, the one walked later wins.
 */
#include "view3d/gl/PickNameIndex.h"

#include "scene/RenderSceneNode.h"
#include "scene/SceneWalk.h"

namespace torsanel {

PickNameIndex::PickNameIndex(ISceneNode& root) {
    for (ISceneNode* node : AllNodes(root)) {
        if (auto* render = dynamic_cast<RenderSceneNode*>(node))
            nodes_[render->PickName()] = render;
    }
}

RenderSceneNode* PickNameIndex::Find(std::uint32_t name) const {
    const auto it = nodes_.find(name);
    return it == nodes_.end() ? nullptr : it->second;
}

} // namespace torsanel
