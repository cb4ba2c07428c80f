#pragma once

#include "selection/NodeState.h"

#include <span>
#include <string>
#include <vector>

namespace torsanel {

class ISelectionNode;
class RootSelectionNode;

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

// By the structures' names, as view files hold them (ViewFileName): the entries of root that are
// wholly see-through, in the order of the node list, each name once.
std::vector<std::string> SeeThroughNames(const RootSelectionNode& root);
// Exactly the named entries see-through, every other solid; a name stands for every entry that has
// it. Answers how many of the names root lacks.
int SetSeeThroughNames(RootSelectionNode& root, const std::vector<std::string>& names);

} // namespace torsanel
