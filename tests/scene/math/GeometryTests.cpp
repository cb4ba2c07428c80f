/*
 * Tests for the ray–triangle intersection and for inverting affine 3×4 matrices. RayTriangleHit
 * gives the ray parameter of a hit, or no value. It is checked on a table of edge cases and on
 * rays from a far eye across the shared diagonal of two triangles. For Invert, a nonzero
 * Determinant must go with a finite inverse that maps transformed points back, and a zero one with
 * a result that has some non-finite component.
 */
#include "scene/math/Matrix34.h"
#include "scene/math/RayTriangle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace torsanel {
namespace {

TEST(RayTriangleHit, EdgeCases) {
    // The triangle (0,0,0), (2,0,0), (0,2,0) in the plane z = 0, met from above unless said.
    const Vec3 a{0, 0, 0}, b{2, 0, 0}, c{0, 2, 0};
    // An empty t means no hit is expected. Otherwise t is measured in multiples of direction.
    struct Case {
        const char* what;
        Vec3 origin, direction;
        Vec3 a, b, c;
        std::optional<double> t;
    };
    // A direction twice as long halves t to 1.5, and a ray pointing away still reports t = -3, so
    // hits behind the origin come back with a negative t. Edges and corners count as hits, while
    // points 0.001 outside miss. The slanted ray reaches z = 0 at t = 3, at (0.5, 1.25), inside
    // since x + y ≤ 2.
    const Case cases[] = {
        {"inside, straight down", {0.5f, 0.5f, 3}, {0, 0, -1}, a, b, c, 3.0},
        {"the other winding", {0.5f, 0.5f, 3}, {0, 0, -1}, a, c, b, 3.0},
        {"a longer direction", {0.5f, 0.5f, 3}, {0, 0, -2}, a, b, c, 1.5},
        {"behind the origin", {0.5f, 0.5f, 3}, {0, 0, 1}, a, b, c, -3.0},
        {"the origin on the triangle", {0.5f, 0.5f, 0}, {0, 0, -1}, a, b, c, 0.0},
        {"on an edge", {1, 0, 3}, {0, 0, -1}, a, b, c, 3.0},
        {"on the slanted edge", {1, 1, 3}, {0, 0, -1}, a, b, c, 3.0},
        {"on a corner", {0, 2, 3}, {0, 0, -1}, a, b, c, 3.0},
        {"just beside an edge", {1, -0.001f, 3}, {0, 0, -1}, a, b, c, std::nullopt},
        {"just beyond the slanted edge", {1.001f, 1, 3}, {0, 0, -1}, a, b, c, std::nullopt},
        {"parallel, above the plane", {0.5f, 0.5f, 3}, {1, 0, 0}, a, b, c, std::nullopt},
        {"parallel, within the plane", {-1, 0.5f, 0}, {1, 0, 0}, a, b, c, std::nullopt},
        {"a zero direction", {0.5f, 0.5f, 3}, {0, 0, 0}, a, b, c, std::nullopt},
        {"a triangle with two corners alike", {0, 0, 3}, {0, 0, -1}, a, a, c, std::nullopt},
        {"a triangle in a line", {1, 0, 3}, {0, 0, -1}, a, b, {4, 0, 0}, std::nullopt},
        {"slanted", {0.5f, 0.5f, 3}, {0, 0.25f, -1}, a, b, c, 3.0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const std::optional<double> t = RayTriangleHit(k.origin, k.direction, k.a, k.b, k.c);
        // Asserting on presence first keeps the dereference below from reading an empty optional.
        ASSERT_EQ(t.has_value(), k.t.has_value());
        if (t) {
            EXPECT_NEAR(*t, *k.t, 1e-9);
        }
    }
}

// i from -50 to 50 makes s span -85 to 85 in steps of 1.7, all within the 200-wide square. Each
// ray reaches its target on the diagonal x = y at t = 1.
TEST(RayTriangleHit, AFarEyeFindsNoHoleAlongASharedEdge) {
    // Two triangles of a square share the diagonal; rays from far off through points on and next to the
    // diagonal meet at least one of them (in single precision some slipped through between the two).
    const Vec3 p0{-100, -100, 0}, p1{100, -100, 0}, p2{100, 100, 0}, p3{-100, 100, 0};
    const Vec3 eye{0.3f, 0.7f, 50000};
    for (int i = -50; i <= 50; ++i) {
        const float s = static_cast<float>(i) * 1.7f;
        const Vec3 target{s, s, 0};
        const Vec3 direction = target - eye;
        const bool hit = RayTriangleHit(eye, direction, p0, p1, p2).has_value() ||
                         RayTriangleHit(eye, direction, p0, p2, p3).has_value();
        EXPECT_TRUE(hit) << "through " << s;
    }
}

// A result is treated as finite only if all twelve components are.
bool AllFinite(const Matrix34& m) {
    for (const Vec3& v : {m.xAxis, m.yAxis, m.zAxis, m.translation}) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
            return false;
    }
    return true;
}

TEST(Matrix34Invert, RegularAndSingularTransforms) {
    struct Case {
        const char* what;
        Matrix34 m;
        bool invertible;
    };
    // The singular cases lose a dimension through a zero axis, two collinear axes, three coplanar
    // axes or all zeros. The translation plays no part in invertibility.
    const Case cases[] = {
        {"identity", Identity(), true},
        {"a turn with a translation", {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, {3, -4, 5}}, true},
        {"a scale along each axis", {{2, 0, 0}, {0, 0.5f, 0}, {0, 0, 10}, {1, 1, 1}}, true},
        {"a mirror", {{-1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 2, 0}}, true},
        {"a shear", {{1, 0, 0}, {0.5f, 1, 0}, {0, 0, 1}, {0, 0, 7}}, true},
        {"an axis of zero length", {{1, 0, 0}, {0, 0, 0}, {0, 0, 1}, {1, 2, 3}}, false},
        {"two axes in a line", {{1, 0, 0}, {2, 0, 0}, {0, 0, 1}, {}}, false},
        {"all three axes in a plane", {{1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {}}, false},
        {"all zero", {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {}}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // An exact comparison with zero holds because these small singular inputs give a
        // determinant of exactly 0.
        EXPECT_EQ(Determinant(k.m) != 0.0f, k.invertible);
        const Matrix34 inverse = Invert(k.m);
        EXPECT_EQ(AllFinite(inverse), k.invertible);
        if (!k.invertible)
            continue;
        // Each point is sent through the matrix and its inverse and must come back within 1e-5.
        for (const Vec3 p : {Vec3{0, 0, 0}, Vec3{1, -2, 3}, Vec3{-7, 0.5f, 4}}) {
            const Vec3 back = TransformPoint(inverse, TransformPoint(k.m, p));
            EXPECT_NEAR(back.x, p.x, 1e-5f);
            EXPECT_NEAR(back.y, p.y, 1e-5f);
            EXPECT_NEAR(back.z, p.z, 1e-5f);
        }
    }
}

} // namespace
} // namespace torsanel
