#pragma once

#include "scene/math/Vec3.h"

#include <optional>

namespace torsanel {

// Where the line origin + t * direction meets the triangle (a, b, c), as t; the one ray-triangle test
// of the program (picking a structure, labels, whether a point lies inside a closed mesh).
//
// - Both faces count: the winding of the triangle does not matter.
// - t may be negative or zero (the triangle behind or at the origin): callers keep the half of the
//   line they mean (t >= 0 for what the eye sees, t > 0 for what lies beyond a point).
// - A hit on an edge or a corner counts: a ray through the edge two triangles share meets both.
// - None when the line runs parallel to the triangle's plane (also when it runs within the plane), when
//   the triangle has no area (two corners alike, or all three in a line), when direction is zero, or
//   when the line passes beside it.
// Computed in double precision (Moeller and Trumbore's test): a body is a few thousand units across
// and the eye may stand far off, where single precision leaves holes along shared edges.
std::optional<double> RayTriangleHit(Vec3 origin, Vec3 direction, Vec3 a, Vec3 b, Vec3 c);

} // namespace torsanel
