/*
 * Implements an entry over its bound render nodes. Each state query folds one flag of every bound
 * node into a NodeState and keeps the result for its generation. The setters write that flag to
 * each bound node. The bounding box unites the world-space bounds of all bound nodes.
 */
#include "selection/SceneSelectionNode.h"

#include "scene/RenderContext.h"
#include "scene/RenderSceneNode.h"

#include <algorithm>

namespace torsanel {

SceneSelectionNode::SceneSelectionNode(std::string name) : name_(std::move(name)) {}

NodeState SceneSelectionNode::GetHighlightState(std::uint32_t generation) {
    if (highlight_.generation == generation)
        return highlight_.state;
    highlight_.generation = generation;
    // With no bound node the state stays Empty; one shown and one hidden node give Off | On, which
    // is Mixed.
    NodeState state = NodeState::Empty;
    for (const RenderSceneNode* node : sceneNodes)
        state |= node->IsHighlighted() ? NodeState::On : NodeState::Off;
    highlight_.state = state;
    return state;
}

NodeState SceneSelectionNode::GetVisibilityState(std::uint32_t generation) {
    if (visibility_.generation == generation)
        return visibility_.state;
    visibility_.generation = generation;
    NodeState state = NodeState::Empty;
    for (const RenderSceneNode* node : sceneNodes)
        state |= node->visible ? NodeState::On : NodeState::Off;
    visibility_.state = state;
    return state;
}

void SceneSelectionNode::SetHighlighted(bool flag) {
    for (RenderSceneNode* node : sceneNodes)
        node->SetHighlighted(flag);
}

void SceneSelectionNode::SetVisible(bool flag) {
    for (RenderSceneNode* node : sceneNodes)
        node->visible = flag;
}

BoundingBox SceneSelectionNode::GetBoundingBox(RenderContext& context) {
    // Stays empty when sceneNodes is empty; each node's local bounds are moved into world space
    // before they are united.
    BoundingBox box = EmptyBox();
    for (RenderSceneNode* node : sceneNodes) {
        UniteBox(box, TransformBox(node->GetBounds(context), node->GetWorldTransform(context)));
    }
    return box;
}

void SceneSelectionNode::CollectEntries(std::vector<SceneSelectionNode*>& out, const ISceneNode* node) {
    // Adds this entry once, even when node is bound twice.
    if (std::find(sceneNodes.begin(), sceneNodes.end(), node) != sceneNodes.end())
        out.push_back(this);
}

} // namespace torsanel
