#pragma once

#include "layout/LayoutRect.h"

class QWidget;

namespace torsanel {

// Layout items only queue window moves; FlushLayout applies them all at once so that a resize or a
// splitter drag shows no intermediate states.

// Queues a move of window to r (in its parent's client coordinates).
void QueueWindowMove(QWidget* window, const LayoutRect& r);

// Applies and empties the queued moves, grouped by parent widget and in queue order within a parent
// (a window queued twice ends at its last rectangle). A window whose rectangle is empty or inverted
// is hidden; every other one is placed, shown and remembered as moved.
void FlushLayout();

// Repaints every window the last FlushLayout moved, at once, and forgets them. A splitter drag uses
// it so that the views follow the pointer.
void UpdateMovedWindows();

} // namespace torsanel
