/*
 * Carries out the visibility commands over one model's selection tree, and computes the box that
 * Frame Selection fits. Whole-model commands act through SetVisible on the root, and see-through
 * is handed to the free functions of SeeThrough. ResetVisibility returns to the render-node
 * snapshot taken at construction. Run routes menu ids to these methods and leaves the other ids to
 * the caller.
 */
#include "commands/StructureCommands.h"

#include "commands/SeeThrough.h"
#include "scene/RenderSceneNode.h"
#include "selection/SceneSelectionNode.h"

namespace torsanel {

namespace {

// The boxes of the visible render nodes bound to entries under node. An entry in several folders is
// met once per folder; uniting its box again changes nothing.
void UniteVisible(ISelectionNode& node, RenderContext& context, BoundingBox& box) {
    // An entry contributes its own render nodes and ends the walk there. Any other node is treated
    // as a folder, and its children are walked.
    if (auto* entry = dynamic_cast<SceneSelectionNode*>(&node)) {
        for (RenderSceneNode* render : entry->sceneNodes) {
            // Hidden render nodes add nothing, so a tree with every node hidden leaves the box
            // empty.
            if (render->visible)
                UniteBox(box, TransformBox(render->GetBounds(context), render->GetWorldTransform(context)));
        }
        return;
    }
    for (std::uint32_t i = 0, n = node.GetChildCount(); i < n; ++i)
        UniteVisible(*node.GetChild(i), context, box);
}

} // namespace

// start_ is captured from nodes_. This works only because nodes_ is declared before start_, and
// members are initialised in declaration order.
StructureCommands::StructureCommands(ISelectionNode& root, ISceneNode& sceneRoot)
    : root_(root), nodes_(sceneRoot), start_(VisibilitySnapshot::Capture(nodes_)) {}

void StructureCommands::Hide(std::span<ISelectionNode* const> targets) {
    for (ISelectionNode* node : targets)
        node->SetVisible(false);
}

void StructureCommands::HideOthers(std::span<ISelectionNode* const> targets) {
    if (targets.empty())
        return;
    // The root is hidden before the targets are shown. The reverse order would hide the targets
    // again along with everything else.
    root_.SetVisible(false);
    for (ISelectionNode* node : targets)
        node->SetVisible(true);
}

void StructureCommands::ShowAll() {
    root_.SetVisible(true);
    // SetSeeThrough takes a span, so the root goes in a one-element array to clear see-through
    // over the whole tree.
    ISelectionNode* const all[] = {&root_};
    SetSeeThrough(all, false);
}

void StructureCommands::ResetVisibility() {
    // Restores the snapshot taken at construction, not any later Capture.
    start_.Restore();
}

void StructureCommands::ToggleSeeThrough(std::span<ISelectionNode* const> targets) {
    torsanel::ToggleSeeThrough(targets);
}

void StructureCommands::FadeOthers(std::span<ISelectionNode* const> targets) {
    torsanel::FadeOthers(root_, targets);
}

bool StructureCommands::Run(StructureCommand id, std::span<ISelectionNode* const> targets) {
    switch (id) {
    case StructureCommand::Hide:
        Hide(targets);
        return true;
    case StructureCommand::HideOthers:
        HideOthers(targets);
        return true;
    case StructureCommand::ShowAll:
        ShowAll();
        return true;
    case StructureCommand::ResetVisibility:
        ResetVisibility();
        return true;
    case StructureCommand::SeeThrough:
        ToggleSeeThrough(targets);
        return true;
    case StructureCommand::FadeOthers:
        FadeOthers(targets);
        return true;
    // Frame Selection, Select None, Label and Clear Labels land here and change nothing.
    default:
        return false;
    }
}

BoundingBox StructureCommands::FramingBox(std::span<ISelectionNode* const> targets,
                                          RenderContext& context) const {
    BoundingBox box = EmptyBox();
    // Without targets, hidden render nodes are skipped, so framing nothing frames what is on
    // screen. The targets' own boxes below are taken whole.
    if (targets.empty()) {
        UniteVisible(root_, context, box);
        return box;
    }
    for (ISelectionNode* node : targets)
        UniteBox(box, node->GetBoundingBox(context));
    return box;
}

} // namespace torsanel
