#pragma once

#include "scene/math/Quaternion.h"
#include "scene/math/Vec3.h"

#include <array>

namespace torsanel {

// An affine transform: the three axes are the columns of the 3x3 part, then the translation.
// Element order matches the model file and the upper three rows of an OpenGL column-major matrix.
struct Matrix34 {
    Vec3 xAxis{1.0f, 0.0f, 0.0f};
    Vec3 yAxis{0.0f, 1.0f, 0.0f};
    Vec3 zAxis{0.0f, 0.0f, 1.0f};
    Vec3 translation{};

    friend bool operator==(const Matrix34&, const Matrix34&) = default;
};

Matrix34 Identity();
Vec3 TransformPoint(const Matrix34& m, Vec3 p);
// Applies the 3x3 part only (directions, normals of orthogonal transforms).
Vec3 TransformVector(const Matrix34& m, Vec3 v);
// The transform that applies inner first, then outer.
Matrix34 Compose(const Matrix34& outer, const Matrix34& inner);
// The inverse of any affine transform whose determinant is not zero (rotations, translations, scales,
// mirrors). A singular m (determinant 0: an axis of zero length, or two axes in a line) has no inverse:
// the result's elements are then not finite; check Determinant first where m comes from outside.
Matrix34 Invert(const Matrix34& m);
float Determinant(const Matrix34& m);
void Translate(Matrix34& m, Vec3 v);
// Maps a point to its rotation by the conjugate of q (the transpose of q's usual matrix).
Matrix34 MatrixFromQuaternion(const Quaternion& q);
// Sixteen floats ready for glLoadMatrixf.
std::array<float, 16> ToGLMatrix(const Matrix34& m);

} // namespace torsanel
