/*
 * Tests for Matrix34 and BoundingBox. For matrices they cover Compose, which applies its second
 * argument first, Invert, the quaternion conversion, the sign of the determinant, the column-major
 * GL layout and Translate. For boxes they cover the empty marker, extending, uniting and
 * transforming. RotationZ and SomeRigidTransform build the fixtures, and ExpectNear from the
 * support code compares vectors and matrices approximately.
 */
#include "scene/math/BoundingBox.h"
#include "scene/math/Matrix34.h"
#include "support/ExpectNear.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

namespace torsanel {
namespace {

using test::ExpectNear;

// Degrees become radians, and only the x and y axes are set. At 90 degrees xAxis ≈ (0,1,0) and
// yAxis ≈ (-1,0,0), so (1,0,0) maps to (0,1,0).
Matrix34 RotationZ(float degrees) {
    const float r = degrees * 3.14159265f / 180.0f;
    Matrix34 m;
    m.xAxis = {std::cos(r), std::sin(r), 0};
    m.yAxis = {-std::sin(r), std::cos(r), 0};
    return m;
}

Matrix34 SomeRigidTransform() {
    // The quaternion is written with w first, as the identity {1,0,0,0} below shows. Both factors
    // are rotations, so the determinant stays near 1.
    Matrix34 m = Compose(RotationZ(30), MatrixFromQuaternion({0.9238795f, 0.3826834f, 0, 0}));
    m.translation = {4, -2, 7};
    return m;
}

TEST(Matrix34, IdentityIsNeutralInCompose) {
    const Matrix34 m = SomeRigidTransform();
    ExpectNear(Compose(Identity(), m), m);
    ExpectNear(Compose(m, Identity()), m);
}

TEST(Matrix34, ComposeAppliesInnerFirst) {
    Matrix34 shift;
    shift.translation = {1, 0, 0};
    const Matrix34 rotate = RotationZ(90);
    // Shift then rotate: (0,0,0) -> (1,0,0) -> (0,1,0).
    ExpectNear(TransformPoint(Compose(rotate, shift), {0, 0, 0}), {0, 1, 0});
    // Rotate then shift: (0,0,0) -> (0,0,0) -> (1,0,0).
    ExpectNear(TransformPoint(Compose(shift, rotate), {0, 0, 0}), {1, 0, 0});
}

TEST(Matrix34, InvertUndoesRigidTransformsAndTranslations) {
    Matrix34 t;
    t.translation = {1, 2, 3};
    // Inverting a pure translation negates it.
    ExpectNear(Invert(t).translation, {-1, -2, -3});
    const Matrix34 m = SomeRigidTransform();
    ExpectNear(Compose(m, Invert(m)), Identity());
    ExpectNear(Compose(Invert(m), m), Identity());
    // Also a non-orthogonal transform (scale and shear).
    Matrix34 s;
    // The axes form a triangular pattern, so the determinant is 2·3·4 = 24, invertible but neither
    // orthogonal nor of unit scale.
    s.xAxis = {2, 0, 0};
    s.yAxis = {1, 3, 0};
    s.zAxis = {0, 0.5f, 4};
    s.translation = {5, 6, 7};
    ExpectNear(Compose(s, Invert(s)), Identity());
}

TEST(Matrix34, QuaternionMatrixIsTheTransposedRotation) {
    ExpectNear(MatrixFromQuaternion({1, 0, 0, 0}), Identity());
    const float h = std::sqrt(0.5f);
    // With w first, {h,0,0,h} is a quarter turn about z. Its xAxis comes out (0,-1,0), where
    // RotationZ(90) has (0,1,0), which is the transpose.
    const Matrix34 m = MatrixFromQuaternion({h, 0, 0, h});
    ExpectNear(m.xAxis, {0, -1, 0});
    ExpectNear(m.yAxis, {1, 0, 0});
    ExpectNear(m.zAxis, {0, 0, 1});
}

TEST(Matrix34, DeterminantSignShowsMirroring) {
    Matrix34 mirror;
    mirror.xAxis = {-1, 0, 0};
    EXPECT_LT(Determinant(mirror), 0.0f);
    EXPECT_FLOAT_EQ(Determinant(Identity()), 1.0f);
    EXPECT_NEAR(Determinant(SomeRigidTransform()), 1.0f, 1e-5f);
}

TEST(Matrix34, GLMatrixIsColumnMajorWithAffineRow) {
    Matrix34 m;
    m.xAxis = {1, 2, 3};
    m.yAxis = {4, 5, 6};
    m.zAxis = {7, 8, 9};
    m.translation = {10, 11, 12};
    // Each axis and then the translation fills one column, and each column is closed by the affine
    // row 0, 0, 0, 1.
    const std::array<float, 16> expected = {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 10, 11, 12, 1};
    EXPECT_EQ(ToGLMatrix(m), expected);
    // Translate adds the offset straight to the translation. Going through the axes would give an
    // x of 10+1+4+7 = 22, not 11.
    Translate(m, {1, 1, 1});
    EXPECT_EQ(m.translation, (Vec3{11, 12, 13}));
}

TEST(BoundingBox, EmptinessIsTheBitPatternOfMaxX) {
    const BoundingBox empty = EmptyBox();
    EXPECT_TRUE(IsEmpty(empty));
    // IsEmpty tests for this exact all-ones pattern in max.x, so another NaN there does not mark
    // the box empty.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(empty.max.x), 0xFFFFFFFFu);
    BoundingBox otherNaN{{0, 0, 0}, {std::nanf(""), 0, 0}};
    EXPECT_FALSE(IsEmpty(otherNaN)) << "only the one pattern marks an empty box";
}

TEST(BoundingBox, ExtendAndUnite) {
    BoundingBox b = EmptyBox();
    // Extending an empty box by a point makes that point both min and max.
    ExtendBox(b, {1, 2, 3});
    EXPECT_FALSE(IsEmpty(b));
    EXPECT_EQ(b.min, (Vec3{1, 2, 3}));
    EXPECT_EQ(b.max, (Vec3{1, 2, 3}));
    ExtendBox(b, {-1, 5, 0});
    EXPECT_EQ(b.min, (Vec3{-1, 2, 0}));
    EXPECT_EQ(b.max, (Vec3{1, 5, 3}));

    BoundingBox u = EmptyBox();
    // Uniting two empty boxes stays empty. Uniting an empty box with b gives b.
    UniteBox(u, EmptyBox());
    EXPECT_TRUE(IsEmpty(u));
    UniteBox(u, b);
    EXPECT_EQ(u.min, b.min);
    UniteBox(u, BoundingBox{{-5, 0, 0}, {0, 9, 0}});
    EXPECT_EQ(u.min, (Vec3{-5, 0, 0}));
    EXPECT_EQ(u.max, (Vec3{1, 9, 3}));
}

TEST(BoundingBox, TransformBoxCoversTheTransformedCorners) {
    // A quarter turn sends (x,y) to (-y,x), so the unit box's x range becomes [-1,0] and its y
    // range stays [0,1].
    EXPECT_TRUE(IsEmpty(TransformBox(EmptyBox(), RotationZ(90))));
    const BoundingBox r = TransformBox({{0, 0, 0}, {1, 1, 1}}, RotationZ(90));
    ExpectNear(r.min, {-1, 0, 0});
    ExpectNear(r.max, {0, 1, 1});
    Matrix34 shift;
    shift.translation = {10, 0, 0};
    const BoundingBox s = TransformBox({{0, 0, 0}, {1, 1, 1}}, shift);
    EXPECT_EQ(s.min, (Vec3{10, 0, 0}));
    EXPECT_EQ(s.max, (Vec3{11, 1, 1}));
}

} // namespace
} // namespace torsanel
