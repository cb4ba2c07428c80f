/*
 * Affine transform arithmetic on matrices stored as three axis columns plus a translation. Points
 * and vectors map to weighted sums of the axes. Composition passes inner's axes and translation
 * through outer, and inversion builds the inverse from cross products over the determinant.
 * ToGLMatrix lays the same columns out as a 4x4 OpenGL matrix.
 */
#include "scene/math/Matrix34.h"

namespace torsanel {

Matrix34 Identity() {
    return Matrix34{};
}

Vec3 TransformVector(const Matrix34& m, Vec3 v) {
    // With xAxis (2,0,0) and the other axes unchanged, (1,1,1) maps to 2*(2,0,0) + (0,1,0) +
    // (0,0,1) = (2,1,1).
    return v.x * m.xAxis + v.y * m.yAxis + v.z * m.zAxis;
}

Vec3 TransformPoint(const Matrix34& m, Vec3 p) {
    return TransformVector(m, p) + m.translation;
}

Matrix34 Compose(const Matrix34& outer, const Matrix34& inner) {
    // Inner's axes are directions, so only outer's 3x3 part applies to them; inner's translation
    // is a point and also receives outer's translation.
    return {TransformVector(outer, inner.xAxis), TransformVector(outer, inner.yAxis),
            TransformVector(outer, inner.zAxis), TransformPoint(outer, inner.translation)};
}

float Determinant(const Matrix34& m) {
    return Dot(m.xAxis, Cross(m.yAxis, m.zAxis));
}

Matrix34 Invert(const Matrix34& m) {
    // The rows of the inverse are the cross products of pairs of columns, over the determinant.
    const Vec3 r0 = Cross(m.yAxis, m.zAxis);
    const Vec3 r1 = Cross(m.zAxis, m.xAxis);
    const Vec3 r2 = Cross(m.xAxis, m.yAxis);
    // Dot(x, y cross z) is the determinant; when it is zero, inv is infinite and every element
    // becomes non-finite.
    const float inv = 1.0f / Dot(m.xAxis, r0);
    Matrix34 out;
    out.xAxis = Vec3{r0.x, r1.x, r2.x} * inv;
    out.yAxis = Vec3{r0.y, r1.y, r2.y} * inv;
    out.zAxis = Vec3{r0.z, r1.z, r2.z} * inv;
    // The inverse must send m.translation back to the origin: for a pure translation by (1,2,3)
    // the 3x3 part is the identity and this gives (-1,-2,-3).
    out.translation = -TransformVector(out, m.translation);
    return out;
}

void Translate(Matrix34& m, Vec3 v) {
    m.translation += v;
}

Matrix34 MatrixFromQuaternion(const Quaternion& q) {
    const float w = q.w, x = q.x, y = q.y, z = q.z;
    Matrix34 m;
    m.xAxis = {1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)};
    m.yAxis = {2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)};
    m.zAxis = {2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)};
    m.translation = {};
    return m;
}

std::array<float, 16> ToGLMatrix(const Matrix34& m) {
    // Each axis is followed by 0, then the translation by 1, which gives the bottom row (0,0,0,1)
    // of a column-major 4x4.
    return {m.xAxis.x, m.xAxis.y, m.xAxis.z, 0.0f, m.yAxis.x,       m.yAxis.y,       m.yAxis.z,       0.0f,
            m.zAxis.x, m.zAxis.y, m.zAxis.z, 0.0f, m.translation.x, m.translation.y, m.translation.z, 1.0f};
}

} // namespace torsanel
