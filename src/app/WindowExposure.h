#pragma once

class QWidget;

namespace torsanel {

// Runs the window system's events (no user input) until window, just shown, is on the screen, at
// most milliseconds long: before the main loop runs, a window is only mapped, and so can only be
// painted, once its events have been handled. A window system that never reports it must not stop
// the start.
void WaitUntilExposed(QWidget& window, int milliseconds);

} // namespace torsanel
