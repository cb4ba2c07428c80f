#pragma once

class QRect;

namespace torsanel {

// Moves r, keeping its size, so that it is centred on the full area (not the work area) of the
// screen nearest to it. A rectangle larger than the screen sticks out by half the difference on each
// side.
void CenterOnMonitor(QRect& r);

} // namespace torsanel
