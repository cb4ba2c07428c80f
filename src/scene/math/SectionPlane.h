#pragma once

#include "scene/math/Vec3.h"

namespace torsanel {

// A cutting plane with its 2D frame: u points right and v up in the section view, distances are
// measured along normal, and origin is shown at the view's centre. The three vectors are kept unit
// length and perpendicular by whoever sets them.
struct SectionPlane {
    Vec3 u{1.0f, 0.0f, 0.0f};
    Vec3 v{0.0f, 1.0f, 0.0f};
    Vec3 normal{0.0f, 0.0f, 1.0f};
    Vec3 origin{};
};

} // namespace torsanel
