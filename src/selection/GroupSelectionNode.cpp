/*
 * Answers a folder's states by combining its children's states with |=, and passes every command
 * and query down to each child in turn. The answer is remembered per generation, so a folder
 * reached through several parents is computed once per generation.
 */
#include "selection/GroupSelectionNode.h"

namespace torsanel {

GroupSelectionNode::GroupSelectionNode(std::string name) : name_(std::move(name)) {}

NodeState GroupSelectionNode::GetHighlightState(std::uint32_t generation) {
    if (highlight_.generation == generation)
        return highlight_.state;
    highlight_.generation = generation;
    // Empty starts the |= fold, so a folder with no children answers Empty.
    NodeState state = NodeState::Empty;
    for (ISelectionNode* child : children)
        state |= child->GetHighlightState(generation);
    highlight_.state = state;
    return state;
}

NodeState GroupSelectionNode::GetVisibilityState(std::uint32_t generation) {
    if (visibility_.generation == generation)
        return visibility_.state;
    visibility_.generation = generation;
    NodeState state = NodeState::Empty;
    for (ISelectionNode* child : children)
        state |= child->GetVisibilityState(generation);
    visibility_.state = state;
    return state;
}

void GroupSelectionNode::SetHighlighted(bool flag) {
    for (ISelectionNode* child : children)
        child->SetHighlighted(flag);
}

void GroupSelectionNode::SetVisible(bool flag) {
    for (ISelectionNode* child : children)
        child->SetVisible(flag);
}

ISelectionNode* GroupSelectionNode::GetChild(std::uint32_t index) const {
    // Any index past the end, and every index on an empty folder, gives null instead of reading
    // outside the vector.
    return index < children.size() ? children[index] : nullptr;
}

BoundingBox GroupSelectionNode::GetBoundingBox(RenderContext& context) {
    // Starting from the empty box means a folder with no children answers the empty box.
    BoundingBox box = EmptyBox();
    for (ISelectionNode* child : children)
        UniteBox(box, child->GetBoundingBox(context));
    return box;
}

void GroupSelectionNode::CollectEntries(std::vector<SceneSelectionNode*>& out, const ISceneNode* node) {
    for (ISelectionNode* child : children)
        child->CollectEntries(out, node);
}

} // namespace torsanel
