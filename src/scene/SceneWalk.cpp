/*
 * Lists every node under a root breadth-first, using the result vector itself as the queue: index
 * i moves forward while each visited node appends its collection members, then its children. The
 * loop ends when no node adds more.
 */
#include "scene/SceneWalk.h"

#include "scene/CollectionSceneNode.h"

namespace torsanel {

std::vector<ISceneNode*> AllNodes(ISceneNode& root) {
    std::vector<ISceneNode*> nodes{&root};
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        ISceneNode* node = nodes[i];
        if (auto* collection = dynamic_cast<CollectionSceneNode*>(node)) {
            for (const auto& member : collection->Members())
                nodes.push_back(member.get());
        }
        for (std::uint32_t c = 0, n = node->GetChildCount(); c < n; ++c)
            nodes.push_back(node->GetChild(c));
    }
    return nodes;
}

} // namespace torsanel
