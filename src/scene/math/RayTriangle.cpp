/*
 * Intersects a line with a triangle in double precision. The inputs are widened to a small double
 * vector type with its own subtraction, cross and dot products. The barycentric weights u and v
 * and the line parameter t are then all scaled by the inverse of one shared determinant.
 */
#include "scene/math/RayTriangle.h"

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

std::optional<double> RayTriangleHit(Vec3 origin, Vec3 direction, Vec3 a, Vec3 b, Vec3 c) {
    const D3 o = ToDouble(origin);
    const D3 d = ToDouble(direction);
    const D3 a3 = ToDouble(a);
    const D3 e1 = ToDouble(b) - a3;
    const D3 e2 = ToDouble(c) - a3;
    const D3 p = Cross(d, e2);
    // Zero when the line runs parallel to the plane, or the triangle or the direction is degenerate.
    const double det = Dot(e1, p);
    // Only an exact zero is refused; a line nearly parallel to the plane goes on through the tests
    // with a tiny det.
    if (det == 0.0)
        return std::nullopt;
    const double inv = 1.0 / det;
    const D3 s = o - a3;
    const double u = Dot(s, p) * inv;
    // u and v are the weights of b and c; the bounds are inclusive, so a hit where u or v is 0, or
    // u + v is 1 (on an edge), counts.
    if (u < 0.0 || u > 1.0)
        return std::nullopt;
    const D3 q = Cross(s, e1);
    const double v = Dot(d, q) * inv;
    if (v < 0.0 || u + v > 1.0)
        return std::nullopt;
    // t counts multiples of direction, not units of length: with a direction of length 2, a
    // triangle 4 units ahead gives t = 2.
    return Dot(e2, q) * inv;
}

} // namespace torsanel
