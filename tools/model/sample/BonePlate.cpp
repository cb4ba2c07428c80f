#include "BonePlate.h"

#include "Curve.h"
#include "ImplicitShape.h"

namespace torsanel::sample {

// Takes rays points spaced evenly along the edge and joins each to root with a capsule that tapers
// from rootRadius to edgeRadius. It then links neighbouring edge points with slightly thicker
// capsules to close the rim.
void BonePlate::Fan(ImplicitShape& shape, Vec3 root, const std::vector<Vec3>& edge, int rays,
                    float rootRadius, float edgeRadius) {
    std::vector<Vec3> points, tangents;
    Curve(edge).Sample(rays - 1, points, tangents);
    for (const Vec3& p : points)
        shape.Capsule(root, p, rootRadius, edgeRadius);
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        shape.Capsule(points[i], points[i + 1], edgeRadius + 1.0f, edgeRadius + 1.0f);
}

} // namespace torsanel::sample
