#pragma once

namespace torsanel {

// A texture coordinate.
struct Vec2 {
    float u = 0.0f;
    float v = 0.0f;
};

} // namespace torsanel
