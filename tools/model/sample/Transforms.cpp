/*
 * Small helpers that build rigid Matrix34 frames from an axis and angle, an offset, a mirror or a
 * direction and hint, plus linear blending and degree conversion.
 */
#include "Transforms.h"

#include <cmath>
#include <numbers>

namespace torsanel::sample {

Matrix34 Rotation(Vec3 axis, float radians) {
    // The axis is normalised, so any non-zero length gives a pure rotation by the given angle.
    const Vec3 a = Normalize(axis);
    const float c = std::cos(radians), s = std::sin(radians), t = 1.0f - c;
    Matrix34 m;
    m.xAxis = {t * a.x * a.x + c, t * a.x * a.y + s * a.z, t * a.x * a.z - s * a.y};
    m.yAxis = {t * a.x * a.y - s * a.z, t * a.y * a.y + c, t * a.y * a.z + s * a.x};
    m.zAxis = {t * a.x * a.z + s * a.y, t * a.y * a.z - s * a.x, t * a.z * a.z + c};
    return m;
}

Matrix34 Translation(Vec3 v) {
    Matrix34 m;
    m.translation = v;
    return m;
}

Matrix34 MirrorX() {
    Matrix34 m;
    m.xAxis = {-1.0f, 0.0f, 0.0f};
    return m;
}

Matrix34 FrameAlong(Vec3 direction, Vec3 hint) {
    const Vec3 z = Normalize(direction);
    // The hint with its part along z removed gives the x axis.
    Vec3 x = hint - z * Dot(hint, z);
    if (Length(x) < 1e-5f)
        x = std::fabs(z.x) < 0.9f ? Vec3{1, 0, 0} - z * z.x : Vec3{0, 1, 0} - z * z.y;
    x = Normalize(x);
    Matrix34 m;
    m.xAxis = x;
    // Taking y as z cross x makes the frame right-handed and orthonormal.
    m.yAxis = Cross(z, x);
    m.zAxis = z;
    return m;
}

Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}

float Radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

} // namespace torsanel::sample
