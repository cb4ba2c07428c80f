#pragma once

#include "app/Panes.h"
#include "app/ViewerSettings.h"

namespace torsanel {

// What the settings keep of the panes, taken when the program ends and given back at the next start.

// The main window's place, the splits' shares, the list's mode and the section view's switches;
// the folder and picture choices are the file flows' (left at their defaults here).
RememberedState RememberPanes(const Panes& panes);
// The main window's place, when it still fits a screen; the splits take their shares when the layout
// is built.
void RestoreWindow(const RememberedState& remembered, const Panes& panes);
// The section view's switches and the list's mode, once the panes are made.
void RestorePanes(const RememberedState& remembered, const Panes& panes);

} // namespace torsanel
