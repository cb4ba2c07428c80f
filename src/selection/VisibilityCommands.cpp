/*
 * Visibility commands, each made of one or two SetVisible calls.
 */
#include "selection/VisibilityCommands.h"

#include "selection/ISelectionNode.h"

namespace torsanel {

void Hide(ISelectionNode& node) {
    node.SetVisible(false);
}

void HideOthers(ISelectionNode& root, ISelectionNode& node) {
    // Order matters: root hides all it reaches, then node shows its own nodes, even those root
    // also reached.
    root.SetVisible(false);
    node.SetVisible(true);
}

void ShowAll(ISelectionNode& root) {
    root.SetVisible(true);
}

void HideAll(ISelectionNode& root) {
    root.SetVisible(false);
}

} // namespace torsanel
