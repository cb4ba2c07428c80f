#pragma once

class QString;

namespace torsanel {

// The six 16 x 16 check images of the structure tree, side by side on a transparent ground: none,
// unchecked, checked (green tick), mixed (grey box, grey tick), white box, white box with grey tick.
bool WriteCheckImages(const QString& folder);

} // namespace torsanel
