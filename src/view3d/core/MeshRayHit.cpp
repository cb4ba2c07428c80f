/*
 * Finds where a ray first meets a triangle list, testing each triangle in turn and keeping the
 * smallest non-negative hit parameter.
 */
#include "view3d/core/MeshRayHit.h"

#include "scene/math/RayTriangle.h"

namespace torsanel {

std::optional<float> NearestRayHit(const Ray& ray, std::span<const Vec3> positions,
                                   std::span<const Triangle> triangles) {
    // Kept in double, as the triangle test answers, and narrowed to float once at the end.
    std::optional<double> nearest;
    for (const Triangle& t : triangles) {
        if (t.a >= positions.size() || t.b >= positions.size() || t.c >= positions.size())
            continue;
        const std::optional<double> hit =
            RayTriangleHit(ray.origin, ray.direction, positions[t.a], positions[t.b], positions[t.c]);
        // Hits behind the origin (t < 0) are dropped; on a tie the triangle met first stays.
        if (hit && *hit >= 0.0 && (!nearest || *hit < *nearest))
            nearest = hit;
    }
    if (!nearest)
        return std::nullopt;
    return static_cast<float>(*nearest);
}

} // namespace torsanel
