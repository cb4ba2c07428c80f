#pragma once

#include "scene/RenderSceneNode.h"
#include "selection/SceneSelectionNode.h"

namespace torsanel {

// Calls f with every render node bound to an entry at or below node, in tree order. A node reached
// through two entries or folders is met each time; the flags set through it do not mind.
template <class F> void ForEachReachedRenderNode(ISelectionNode& node, F&& f) {
    if (auto* entry = dynamic_cast<SceneSelectionNode*>(&node)) {
        for (RenderSceneNode* render : entry->sceneNodes)
            f(*render);
        return;
    }
    for (std::uint32_t i = 0, n = node.GetChildCount(); i < n; ++i)
        ForEachReachedRenderNode(*node.GetChild(i), f);
}

} // namespace torsanel
