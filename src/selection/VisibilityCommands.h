#pragma once

namespace torsanel {

class ISelectionNode;

// The commands "Hide", "Hide Others" and "Show All" of the context menus. root reaches only entries
// placed in a folder, so nodes bound to no placed entry are never touched. Callers redraw after.
void Hide(ISelectionNode& node);
void HideOthers(ISelectionNode& root, ISelectionNode& node);
void ShowAll(ISelectionNode& root);
void HideAll(ISelectionNode& root);

} // namespace torsanel
