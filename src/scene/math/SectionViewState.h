#pragma once

#include "scene/math/SectionPlane.h"

namespace torsanel {

// What the section view shows: its cutting plane and its zoom in pixels per model unit. The section
// view owns it; the marker in the 3D view reads it at every draw.
// The section view's zoom, in pixels per model unit, stays within these (powers of two), so that pixel
// coordinates stay in range; view files hold no zoom outside them either.
inline constexpr float kMinSectionZoom = 1.0f / 4096.0f;
inline constexpr float kMaxSectionZoom = 4096.0f;

struct SectionViewState {
    SectionPlane plane;
    float zoom = 1.0f;
};

} // namespace torsanel
