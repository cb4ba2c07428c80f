/*
 * Records each render node's visible and see-through flags in the order of its RenderNodeList, so
 * that state i always belongs to node i of the list. Capture reads the flags, Restore writes them
 * back, and the comparisons walk two snapshots by that same index.
 */
#include "commands/VisibilitySnapshot.h"

#include "commands/RenderNodeList.h"
#include "scene/RenderSceneNode.h"

namespace torsanel {

RenderNodeState RenderNodeState::Of(const RenderSceneNode& node) {
    return {node.visible, node.seeThrough};
}

void RenderNodeState::ApplyTo(RenderSceneNode& node) const {
    node.visible = visible;
    node.seeThrough = seeThrough;
}

VisibilitySnapshot VisibilitySnapshot::Capture(const RenderNodeList& nodes) {
    VisibilitySnapshot snapshot;
    snapshot.nodes_ = &nodes;
    snapshot.states_.reserve(nodes.size());
    for (const RenderSceneNode* node : nodes.Nodes())
        snapshot.states_.push_back(RenderNodeState::Of(*node));
    return snapshot;
}

void VisibilitySnapshot::Restore() const {
    // A default snapshot refers to no list, so it has nothing to write back.
    if (!nodes_)
        return;
    const std::vector<RenderSceneNode*>& nodes = nodes_->Nodes();
    for (std::size_t i = 0; i < states_.size(); ++i)
        states_[i].ApplyTo(*nodes[i]);
}

bool operator==(const VisibilitySnapshot& a, const VisibilitySnapshot& b) {
    return a.nodes_ == b.nodes_ && a.states_ == b.states_;
}

std::vector<RenderSceneNode*> VisibilitySnapshot::ChangedNodes(const VisibilitySnapshot& other) const {
    std::vector<RenderSceneNode*> changed;
    if (!nodes_)
        return changed;
    const std::vector<RenderSceneNode*>& nodes = nodes_->Nodes();
    // States of different lists cannot be matched by index, so every node of this list then counts
    // as changed; the || also keeps other.states_ from being read in that case.
    const bool sameList = nodes_ == other.nodes_;
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (!sameList || states_[i] != other.states_[i])
            changed.push_back(nodes[i]);
    }
    return changed;
}

bool VisibilitySnapshot::ShowsTheSameAs(const VisibilitySnapshot& other) const {
    // Only the visible flag is compared below, so two snapshots that differ in see-through alone
    // still show the same.
    if (nodes_ != other.nodes_)
        return false;
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].visible != other.states_[i].visible)
            return false;
    }
    return true;
}

} // namespace torsanel
