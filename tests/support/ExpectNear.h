#pragma once

#include "scene/math/Matrix34.h"
#include "scene/math/Vec3.h"

#include <gtest/gtest.h>

namespace torsanel::test {

// Each coordinate within eps of the expected one; a failure names the coordinate.
inline void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

inline void ExpectNear(const Matrix34& a, const Matrix34& b, float eps = 1e-5f) {
    ExpectNear(a.xAxis, b.xAxis, eps);
    ExpectNear(a.yAxis, b.yAxis, eps);
    ExpectNear(a.zAxis, b.zAxis, eps);
    ExpectNear(a.translation, b.translation, eps);
}

} // namespace torsanel::test
