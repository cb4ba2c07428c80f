#pragma once

#include "scene/MeshData.h"
#include "view3d/core/ScreenProjection.h"

#include <optional>
#include <span>

namespace torsanel {

// Where the ray first meets the triangles, as the parameter t of origin + t * direction (t >= 0);
// none when it misses them all. Both faces count. Indices outside positions are skipped.
std::optional<float> NearestRayHit(const Ray& ray, std::span<const Vec3> positions,
                                   std::span<const Triangle> triangles);

} // namespace torsanel
