/*
 * Walks every scene node once and keeps, in walk order, those that are render nodes.
 */
#include "commands/RenderNodeList.h"

#include "scene/RenderSceneNode.h"
#include "scene/SceneWalk.h"

namespace torsanel {

RenderNodeList::RenderNodeList(ISceneNode& sceneRoot) {
    for (ISceneNode* node : AllNodes(sceneRoot)) {
        if (auto* render = dynamic_cast<RenderSceneNode*>(node))
            nodes_.push_back(render);
    }
}

} // namespace torsanel
