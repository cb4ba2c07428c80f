/*
 * Checks two things. The first is which boxes BoxMissesClipVolume drops, once with the identity as
 * clip matrix, where the clip volume is the cube from -1 to 1, and once with a perspective set 10
 * in front of the eye. A box is dropped only when all of it lies beyond one plane, or when it is
 * empty. The second is that Multiply composes column-major matrices.
 */
#include "view3d/core/ClipVolume.h"

#include <gtest/gtest.h>

namespace torsanel {
namespace {

// Column-major, so Translation writes its offset into elements 12 to 14, the last column.
constexpr Matrix4 kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// A perspective looking down -z with near 1 and far 100 and a 90 degree field of view.
Matrix4 Perspective() {
    const float n = 1, f = 100;
    // A cotangent of 1 gives the 90 degree field. The -1 in element 11 makes clip w equal to -z,
    // and the depth terms here are -101/99 and -200/99, so near maps to -1 and far to +1.
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -(f + n) / (f - n), -1, 0, 0, -2 * f * n / (f - n), 0};
}

Matrix4 Translation(float x, float y, float z) {
    Matrix4 m = kIdentity;
    m[12] = x;
    m[13] = y;
    m[14] = z;
    return m;
}

TEST(ClipVolume, BoxesMissOnlyWhenWhollyBeyondOnePlane) {
    struct Case {
        const char* what;
        Matrix4 clip;
        BoundingBox box;
        bool misses;
    };
    // The translation applies first and moves the world 10 along -z, so the eye sits at world z =
    // 10 and the far plane at z = -90. That is why z from 11 to 12 lies behind it and z from -200
    // to -150 lies past the far plane.
    const Matrix4 ahead = Multiply(Perspective(), Translation(0, 0, -10));
    const Case cases[] = {
        {"inside", kIdentity, {{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}}, false},
        {"right of it", kIdentity, {{1.1f, -0.5f, -0.5f}, {2, 0.5f, 0.5f}}, true},
        {"below it", kIdentity, {{0, -3, 0}, {0.5f, -1.01f, 0.5f}}, true},
        {"straddling an edge", kIdentity, {{0.9f, -0.5f, -0.5f}, {2, 0.5f, 0.5f}}, false},
        {"enclosing it", kIdentity, {{-5, -5, -5}, {5, 5, 5}}, false},
        // Beyond the corner but not wholly beyond either plane: kept, the test is conservative.
        {"off a corner", kIdentity, {{0.5f, 0.5f, 0}, {3, 3, 0}}, false},
        {"empty", kIdentity, EmptyBox(), true},
        {"in front of the camera", ahead, {{-1, -1, -1}, {1, 1, 1}}, false},
        {"behind the camera", ahead, {{-1, -1, 11}, {1, 1, 12}}, true},
        {"beyond the far plane", ahead, {{-1, -1, -200}, {1, 1, -150}}, true},
        {"through the eye", ahead, {{-1, -1, 5}, {1, 1, 15}}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BoxMissesClipVolume(c.clip, c.box), c.misses) << c.what;
}

TEST(ClipVolume, MultiplyComposesColumnMajorMatrices) {
    const Matrix4 m = Multiply(Translation(1, 2, 3), Translation(10, 20, 30));
    // Composing two translations adds their offsets: 1+10, 2+20, 3+30.
    EXPECT_EQ(m, Translation(11, 22, 33));
    const Matrix4 p = Perspective();
    EXPECT_EQ(Multiply(kIdentity, p), p);
    EXPECT_EQ(Multiply(p, kIdentity), p);
}

} // namespace
} // namespace torsanel
