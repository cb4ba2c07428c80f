#pragma once

#include <QByteArray>

namespace torsanel {

// Whether a window geometry saved by QWidget::saveGeometry (and perhaps damaged or edited since) gives a
// window that can be used on the screens there are now: read whole, at least a small window's size, no
// larger than the screen it is on, and on a screen enough to be reached. Anything else starts the
// window at its usual size and place.
bool IsUsableWindowGeometry(const QByteArray& geometry);

} // namespace torsanel
