#pragma once

#include "commands/RenderNodeList.h"
#include "commands/StructureCommand.h"
#include "commands/VisibilitySnapshot.h"
#include "scene/math/BoundingBox.h"

#include <span>

namespace torsanel {

class ISceneNode;
class ISelectionNode;
class RenderContext;

// The commands over structures of one loaded model, the same for every pane: the selection tree, the
// render nodes of its scene and the visibility at start, which Reset Visibility returns to. Only
// entries placed under root are reached, so nodes bound to no placed entry are never touched by Hide
// Others or Show All. Callers redraw after.
class StructureCommands {
  public:
    // Captures the start state now: make it after the node list has hidden what starts hidden.
    StructureCommands(ISelectionNode& root, ISceneNode& sceneRoot);
    StructureCommands(const StructureCommands&) = delete;
    StructureCommands& operator=(const StructureCommands&) = delete;

    // Every target hidden.
    void Hide(std::span<ISelectionNode* const> targets);
    // Every placed structure hidden, then the targets shown; nothing happens without targets, as
    // hiding the whole body is not what isolating nothing means.
    void HideOthers(std::span<ISelectionNode* const> targets);
    // Every placed structure shown and solid, those hidden at start included.
    void ShowAll();
    // Back to the state at start.
    void ResetVisibility();
    // See-through on the targets, or off when they are see-through already (SeeThrough.h).
    void ToggleSeeThrough(std::span<ISelectionNode* const> targets);
    // Every other shown placed structure see-through, the targets shown and solid (SeeThrough.h).
    void FadeOthers(std::span<ISelectionNode* const> targets);
    // Runs the visibility command id (see-through included) on targets; false, changing nothing, for
    // any other id (framing, selecting and labels are the caller's).
    bool Run(StructureCommand id, std::span<ISelectionNode* const> targets);

    // The box Frame Selection fits: the union of the targets' boxes, hidden parts included; without
    // targets, the union of the visible render nodes of the placed structures. In model coordinates
    // when asked outside a drawing pass (the scene folds the camera in only while drawing). Empty when
    // that holds nothing with bounds.
    BoundingBox FramingBox(std::span<ISelectionNode* const> targets, RenderContext& context) const;

    // The state now, for an undo step: see RecordVisibilityStep.
    VisibilitySnapshot Capture() const { return VisibilitySnapshot::Capture(nodes_); }
    const VisibilitySnapshot& StartState() const { return start_; }
    const RenderNodeList& Nodes() const { return nodes_; }

  private:
    ISelectionNode& root_;
    RenderNodeList nodes_;
    VisibilitySnapshot start_;
};

} // namespace torsanel
