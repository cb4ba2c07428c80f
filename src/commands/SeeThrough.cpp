/*
 * These functions set the seeThrough flag on the render nodes that selection nodes reach. StateOf
 * summarises the flags of shown nodes for ToggleSeeThrough and GetSeeThroughState. FadeOthers
 * first gathers the targets' nodes, then marks every other shown node. The name functions
 * translate between entries and view-file names, resolving names through ResolveNames.
 */
#include "commands/SeeThrough.h"

#include "commands/ReachedRenderNodes.h"
#include "commands/StructureNames.h"
#include "scene/RenderSceneNode.h"
#include "selection/RootSelectionNode.h"
#include "selection/SceneSelectionNode.h"
#include "viewfile/ViewFileName.h"

#include <algorithm>
#include <unordered_set>

namespace torsanel {

namespace {

// Each shown node adds On or Off to state with |=. Hidden nodes add nothing, so targets with
// nothing shown stay Empty.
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
    // Only a state of On turns the targets solid. For example, one all see-through target and one
    // solid target give a state other than On, so both become see-through.
    SetSeeThrough(targets, state != NodeState::On);
}

void FadeOthers(ISelectionNode& root, std::span<ISelectionNode* const> targets) {
    if (targets.empty())
        return;
    // The targets' nodes are gathered first, so a node shared with a target is not faded.
    std::unordered_set<const RenderSceneNode*> kept;
    for (ISelectionNode* target : targets)
        ForEachReachedRenderNode(*target, [&kept](RenderSceneNode& render) { kept.insert(&render); });
    ForEachReachedRenderNode(root, [&kept](RenderSceneNode& render) {
        // Only shown nodes are faded; hidden ones keep their flag.
        if (render.visible && !kept.contains(&render))
            render.seeThrough = true;
    });
    // The targets end up shown and solid, whatever their flags were before.
    for (ISelectionNode* target : targets)
        target->SetVisible(true);
    SetSeeThrough(targets, false);
}

NodeState GetSeeThroughState(ISelectionNode& node) {
    ISelectionNode* const one[] = {&node};
    return StateOf(one);
}

std::vector<std::string> SeeThroughNames(const RootSelectionNode& root) {
    std::vector<std::string> names;
    std::unordered_set<std::string> seen;
    for (const SceneSelectionNode* entry : root.entries) {
        // An entry counts only when it has at least one scene node and every one of them is
        // see-through, so an empty entry is never listed.
        const bool all = !entry->sceneNodes.empty() &&
                         std::all_of(entry->sceneNodes.begin(), entry->sceneNodes.end(),
                                     [](const RenderSceneNode* node) { return node->seeThrough; });
        if (!all)
            continue;
        std::string name = ViewFileName(entry->GetName());
        // Duplicates are removed after ViewFileName, so two entries whose names map to the same
        // view-file name give one name.
        if (seen.insert(name).second)
            names.push_back(std::move(name));
    }
    return names;
}

int SetSeeThroughNames(RootSelectionNode& root, const std::vector<std::string>& names) {
    const ResolvedNames named = ResolveNames(root, names, false);
    // Every entry is cleared first and the named ones set after. A node shared by a named and an
    // unnamed entry therefore ends see-through.
    const std::vector<ISelectionNode*> all(root.entries.begin(), root.entries.end());
    SetSeeThrough(all, false);
    SetSeeThrough(named.nodes, true);
    // For example, 5 names with 2 unresolved give 2.
    return static_cast<int>(named.unknown.size());
}

} // namespace torsanel
