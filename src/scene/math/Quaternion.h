#pragma once

namespace torsanel {

// A rotation when of unit length; stored w, x, y, z.
struct Quaternion {
    float w = 1.0f;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

} // namespace torsanel
