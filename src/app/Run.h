#pragma once

namespace torsanel {

struct StartOptions;

// One run of the viewer: start-up, the event loop until the main window closes, shut-down. With a
// screenshot file in the options it draws the main window once into it instead of waiting for a
// person; with a picture file it draws only the 3D view into it, showing no window. Answers the
// process exit status.
int Run(const StartOptions& options);

// Whether a start is first offered to a viewer that already runs: a view file or visibility set
// given as FILE in a window run that keeps settings (RunningViewer.h).
bool OffersToRunningViewer(const StartOptions& options);

} // namespace torsanel
