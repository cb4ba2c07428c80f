#pragma once

#include <QPoint>

namespace torsanel {

// Mouse points are in logical pixels, the view's viewport in device pixels: a pick point must be
// scaled by the device pixel ratio, or picks land up and to the left of the pointer.
inline QPoint DevicePickPoint(QPoint logical, qreal devicePixelRatio) {
    return {static_cast<int>(logical.x() * devicePixelRatio),
            static_cast<int>(logical.y() * devicePixelRatio)};
}

} // namespace torsanel
