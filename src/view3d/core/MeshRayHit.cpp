#include "view3d/core/MeshRayHit.h"

namespace torsanel {

namespace {

struct D3 {
    double x, y, z;
};

D3 ToDouble(Vec3 v) {
    return {static_cast<double>(v.x), static_cast<double>(v.y), static_cast<double>(v.z)};
}
D3 operator-(D3 a, D3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
D3 Cross(D3 a, D3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Dot(D3 a, D3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

} // namespace

std::optional<float> NearestRayHit(const Ray& ray, std::span<const Vec3> positions,
                                   std::span<const Triangle> triangles) {
    std::optional<double> nearest;
    // Moeller and Trumbore's test in double precision: a body is a few thousand units across and the
    // eye may stand far off, where single precision leaves holes along shared edges.
    const D3 origin = ToDouble(ray.origin);
    const D3 direction = ToDouble(ray.direction);
    for (const Triangle& t : triangles) {
        if (t.a >= positions.size() || t.b >= positions.size() || t.c >= positions.size())
            continue;
        const D3 a = ToDouble(positions[t.a]);
        const D3 e1 = ToDouble(positions[t.b]) - a;
        const D3 e2 = ToDouble(positions[t.c]) - a;
        const D3 p = Cross(direction, e2);
        const double det = Dot(e1, p);
        if (det == 0.0)
            continue;
        const double inv = 1.0 / det;
        const D3 s = origin - a;
        const double u = Dot(s, p) * inv;
        if (u < 0.0 || u > 1.0)
            continue;
        const D3 q = Cross(s, e1);
        const double v = Dot(direction, q) * inv;
        if (v < 0.0 || u + v > 1.0)
            continue;
        const double hit = Dot(e2, q) * inv;
        if (hit >= 0.0 && (!nearest || hit < *nearest))
            nearest = hit;
    }
    if (!nearest)
        return std::nullopt;
    return static_cast<float>(*nearest);
}

} // namespace torsanel
