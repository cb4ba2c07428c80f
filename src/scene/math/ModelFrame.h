#pragma once

#include "scene/math/Vec3.h"

namespace torsanel {

// The frame of every model the viewer reads and the model builder writes: one unit is one
// millimetre; +X points to the body's left, -Y to its front, +Z up (towards the head). Whatever names
// a side of the body (the section view's letters, preset views, view files) asks this header.
namespace model_frame {

inline constexpr float kMillimetresPerUnit = 1.0f;

inline constexpr Vec3 kLeft{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 kRight{-1.0f, 0.0f, 0.0f};
inline constexpr Vec3 kFront{0.0f, -1.0f, 0.0f};
inline constexpr Vec3 kBack{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kUp{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 kDown{0.0f, 0.0f, -1.0f};

} // namespace model_frame

// The six directions of the body, by the letters anatomy gives them.
enum class BodySide : char {
    Right = 'R',
    Left = 'L',
    Anterior = 'A',
    Posterior = 'P',
    Superior = 'S',
    Inferior = 'I',
};

// The side of the body a direction points to: of the body's three axes, the one the direction runs
// along most (an exact tie goes to left-right, then front-back).
BodySide SideToward(Vec3 direction);

inline char Letter(BodySide side) {
    return static_cast<char>(side);
}

} // namespace torsanel
