#include "support/ExpectNear.h"
#include "view3d/core/OrbitCamera.h"
#include "viewfile/ViewCameraRotation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace torsanel {
namespace {

using test::ExpectNear;

// The convention is the 3D view's own: the rotation must turn the front view's axes into exactly the
// axes the orbit camera draws with.
TEST(ViewCameraRotation, TurnsTheFrontViewIntoTheOrbitCamera) {
    const float limit = OrbitCamera::kPitchLimit;
    for (const float yaw : {-3.1f, -1.5707964f, 0.0f, 0.4f, 1.5707964f, 3.1f}) {
        for (const float pitch : {-limit, -0.7f, 0.0f, 0.3f, limit}) {
            SCOPED_TRACE(testing::Message() << "yaw " << yaw << ", pitch " << pitch);
            OrbitCamera camera;
            camera.yaw = yaw;
            camera.pitch = pitch;
            const Matrix34 axes = camera.CameraTransform();
            const Quaternion q = CameraRotationFromAngles({yaw, pitch});
            ExpectNear(Rotate(q, {1, 0, 0}), axes.xAxis);
            ExpectNear(Rotate(q, {0, 0, 1}), axes.yAxis);
            ExpectNear(Rotate(q, {0, -1, 0}), axes.zAxis);
            const OrbitAngles back = AnglesFromCameraRotation(q);
            EXPECT_NEAR(back.pitch, pitch, 1e-3f);
            EXPECT_NEAR(std::remainder(back.yaw - yaw, 6.2831853f), 0.0f, 1e-3f);
        }
    }
}

TEST(ViewCameraRotation, ThePresetsOfTheFormatDescription) {
    const float h = 0.70710677f;
    struct Preset {
        void (OrbitCamera::*view)();
        Quaternion q;
    };
    const Preset presets[] = {
        {&OrbitCamera::ViewFront, {1, 0, 0, 0}},
        {&OrbitCamera::ViewBack, {0, 0, 0, 1}},
        {&OrbitCamera::ViewLeft, {h, 0, 0, h}},
        {&OrbitCamera::ViewRight, {h, 0, 0, -h}},
    };
    for (const Preset& p : presets) {
        OrbitCamera camera;
        camera.ResetView(BoundingBox{{-1, -1, -1}, {1, 1, 1}});
        (camera.*p.view)();
        const Matrix34 axes = camera.CameraTransform();
        ExpectNear(Rotate(p.q, {1, 0, 0}), axes.xAxis);
        ExpectNear(Rotate(p.q, {0, 0, 1}), axes.yAxis);
    }
    // From above, the front at the bottom of the picture; from below, at the top.
    ExpectNear(Rotate({h, -h, 0, 0}, {0, -1, 0}), {0, 0, 1});
    ExpectNear(Rotate({h, -h, 0, 0}, {0, 0, 1}), {0, 1, 0});
    ExpectNear(Rotate({h, h, 0, 0}, {0, -1, 0}), {0, 0, -1});
}

TEST(ViewCameraRotation, RollIsDroppedAndTheViewDirectionKept) {
    // A quarter roll about the view axis (y), after a turn of 0.5 about z.
    const Quaternion roll{std::cos(0.785398f), 0, std::sin(0.785398f), 0};
    const Quaternion yaw{std::cos(0.25f), 0, 0, std::sin(0.25f)};
    const Quaternion both{yaw.w * roll.w, yaw.w * roll.x - yaw.z * roll.y, yaw.w * roll.y + yaw.z * roll.x,
                          yaw.z * roll.w};
    const OrbitAngles angles = AnglesFromCameraRotation(both);
    EXPECT_NEAR(angles.yaw, 0.5f, 1e-5f);
    EXPECT_NEAR(angles.pitch, 0.0f, 1e-5f);
    // Straight down, the yaw comes from the camera's right.
    const OrbitAngles down = AnglesFromCameraRotation(CameraRotationFromAngles({1.0f, -1.5707964f}));
    EXPECT_NEAR(down.yaw, 1.0f, 1e-4f);
}

} // namespace
} // namespace torsanel
