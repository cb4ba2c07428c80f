#pragma once

#include "scene/math/SectionPlane.h"

namespace torsanel {

// What the section view shows: its cutting plane and its zoom in pixels per model unit. The section
// view owns it; the marker in the 3D view reads it at every draw.
struct SectionViewState {
    SectionPlane plane;
    float zoom = 1.0f;
};

} // namespace torsanel
