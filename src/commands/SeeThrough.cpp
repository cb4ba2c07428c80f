#include "commands/SeeThrough.h"

#include "commands/ReachedRenderNodes.h"

#include <unordered_set>

namespace torsanel {

namespace {

NodeState StateOf(std::span<ISelectionNode* const> targets) {
    NodeState state = NodeState::Empty;
    for (ISelectionNode* target : targets) {
        ForEachReachedRenderNode(*target, [&state](RenderSceneNode& render) {
            if (render.visible)
                state |= render.seeThrough ? NodeState::On : NodeState::Off;
        });
    }
    return state;
}

} // namespace

void SetSeeThrough(std::span<ISelectionNode* const> targets, bool on) {
    for (ISelectionNode* target : targets)
        ForEachReachedRenderNode(*target, [on](RenderSceneNode& render) { render.seeThrough = on; });
}

void ToggleSeeThrough(std::span<ISelectionNode* const> targets) {
    const NodeState state = StateOf(targets);
    if (state == NodeState::Empty)
        return;
    SetSeeThrough(targets, state != NodeState::On);
}

void FadeOthers(ISelectionNode& root, std::span<ISelectionNode* const> targets) {
    if (targets.empty())
        return;
    std::unordered_set<const RenderSceneNode*> kept;
    for (ISelectionNode* target : targets)
        ForEachReachedRenderNode(*target, [&kept](RenderSceneNode& render) { kept.insert(&render); });
    ForEachReachedRenderNode(root, [&kept](RenderSceneNode& render) {
        if (render.visible && !kept.contains(&render))
            render.seeThrough = true;
    });
    for (ISelectionNode* target : targets)
        target->SetVisible(true);
    SetSeeThrough(targets, false);
}

NodeState GetSeeThroughState(ISelectionNode& node) {
    ISelectionNode* const one[] = {&node};
    return StateOf(one);
}

} // namespace torsanel
