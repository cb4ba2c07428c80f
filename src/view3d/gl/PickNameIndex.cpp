#include "view3d/gl/PickNameIndex.h"

#include "scene/CollectionSceneNode.h"
#include "scene/RenderSceneNode.h"

#include <vector>

namespace torsanel {

PickNameIndex::PickNameIndex(ISceneNode& root) {
    std::vector<ISceneNode*> todo{&root};
    while (!todo.empty()) {
        ISceneNode* node = todo.back();
        todo.pop_back();
        if (auto* render = dynamic_cast<RenderSceneNode*>(node)) nodes_[render->PickName()] = render;
        if (auto* collection = dynamic_cast<CollectionSceneNode*>(node)) {
            for (const auto& member : collection->Members()) todo.push_back(member.get());
        }
        for (std::uint32_t i = 0, n = node->GetChildCount(); i < n; ++i) todo.push_back(node->GetChild(i));
    }
}

RenderSceneNode* PickNameIndex::Find(std::uint32_t name) const {
    const auto it = nodes_.find(name);
    return it == nodes_.end() ? nullptr : it->second;
}

} // namespace torsanel
