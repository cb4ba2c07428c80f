#pragma once

#include "selection/NodeState.h"

#include <span>

namespace torsanel {

class ISelectionNode;

// See-through, the state between shown and hidden: the render nodes' seeThrough flag, set through the
// structures that reach them. Like the visibility commands these reach only what the given nodes
// reach, and callers redraw after.

// Every render node the targets reach made see-through (on) or solid (off).
void SetSeeThrough(std::span<ISelectionNode* const> targets, bool on);
// The See-through command: targets whose shown parts are all see-through already become solid; any
// other targets all become see-through. Nothing happens without a shown part.
void ToggleSeeThrough(std::span<ISelectionNode* const> targets);
// Fade Others: every other shown structure placed under root becomes see-through, and the targets are
// shown and solid, so that they stand out in place. A render node shared with a target counts as the
// target's. Nothing happens without targets.
void FadeOthers(ISelectionNode& root, std::span<ISelectionNode* const> targets);
// The see-through flag summarised over the shown render nodes node reaches: Empty when none is shown,
// On when every shown one is see-through, Off when none is, Mixed otherwise. The list dims the names
// it answers On for.
NodeState GetSeeThroughState(ISelectionNode& node);

} // namespace torsanel
