#pragma once

#include "scene/math/BoundingBox.h"

#include <array>

namespace torsanel {

// Column-major 4x4 matrices as OpenGL keeps them.
using Matrix4 = std::array<float, 16>;

// a * b.
Matrix4 Multiply(const Matrix4& a, const Matrix4& b);

// True when no point of box can reach the clip volume of clip (projection times modelview): all
// eight corners lie beyond one of its six planes. Conservative: a box that merely misses by
// crossing several planes counts as reaching it. An empty box misses.
bool BoxMissesClipVolume(const Matrix4& clip, const BoundingBox& box);

} // namespace torsanel
