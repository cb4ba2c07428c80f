#include "view3d/core/OrbitCamera.h"

#include <gtest/gtest.h>

#include <cmath>

namespace torsanel {
namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-2f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

const BoundingBox kBody{{-300, -150, 0}, {300, 150, 1700}};

OrbitCamera ResetCamera() {
    OrbitCamera camera;
    camera.ResetView(kBody);
    return camera;
}

TEST(OrbitCamera, ResetLooksAtTheModelsCentreFromItsFront) {
    const OrbitCamera camera = ResetCamera();
    ExpectNear(camera.orbitCentre, {0, 0, 850});
    ExpectNear(camera.position, {0, -2800, 850});
    const Matrix34 m = camera.CameraTransform();
    ExpectNear(m.xAxis, {1, 0, 0}, 1e-6f);
    ExpectNear(m.yAxis, {0, 0, 1}, 1e-6f);
    ExpectNear(-m.zAxis, {0, 1, 0}, 1e-6f);
    // The view matrix takes the orbit centre to straight ahead, 2800 units away.
    ExpectNear(TransformPoint(camera.ViewMatrix(), camera.orbitCentre), {0, 0, -2800});

    OrbitCamera empty;
    empty.ResetView(EmptyBox());
    ExpectNear(empty.orbitCentre, {0, 0, 0});
}

TEST(OrbitCamera, RotateDragTurnsAboutTheCentreAndClampsPitch) {
    OrbitCamera camera = ResetCamera();
    camera.StartDrag(OrbitCamera::DragRotate, 400, 300, true);
    camera.DragTo(100, 300); // 300 pixels left: half a turn
    ExpectNear(camera.position, {0, 2800, 850}, 0.5f);
    EXPECT_NEAR(camera.yaw, 3.14159265f, 1e-5f);
    EXPECT_TRUE(camera.moved);

    camera.DragTo(100, 300 + 1000); // far down: looking almost straight down
    EXPECT_FLOAT_EQ(camera.pitch, -OrbitCamera::kPitchLimit);
    EXPECT_NEAR(camera.Distance(), 2800.0f, 0.5f);
    EXPECT_GT(camera.position.z, 850 + 2799);
    camera.DragTo(100, 300 + 2000);
    EXPECT_FLOAT_EQ(camera.pitch, -OrbitCamera::kPitchLimit) << "further dragging changes nothing";
}

TEST(OrbitCamera, ZoomsAndPans) {
    struct Case {
        const char* what;
        int dy;
        float distance;
    };
    for (const Case& c : {Case{"160 down doubles", 160, 5600}, Case{"160 up halves", -160, 1400},
                          Case{"never beyond 8000", 1000, 8000}}) {
        OrbitCamera camera = ResetCamera();
        camera.StartDrag(OrbitCamera::DragZoom, 0, 0, true);
        camera.DragTo(0, c.dy);
        EXPECT_NEAR(camera.Distance(), c.distance, 0.5f) << c.what;
    }
    OrbitCamera wheel = ResetCamera();
    for (int i = 0; i < 3; ++i)
        wheel.Wheel(120);
    EXPECT_NEAR(wheel.Distance(), 2800.0f * std::exp2(-3.0f / 8.0f), 0.5f) << "three notches away";

    OrbitCamera pan = ResetCamera();
    pan.StartDrag(OrbitCamera::DragPan, 0, 0, true);
    pan.DragTo(1, 0);
    // One pixel at the reset distance moves 2.8 units.
    ExpectNear(pan.position, {-2.8f, -2800, 850});
    pan.DragTo(1, 0);
    ExpectNear(pan.orbitCentre, {0, 0, 850});
}

TEST(OrbitCamera, PresetViewsKeepTheDistanceAndFocusMovesOnlyTheCentre) {
    OrbitCamera camera = ResetCamera();
    camera.Wheel(-960); // twice as far
    camera.ViewLeft();
    ExpectNear(camera.position, {5600, 0, 850});
    EXPECT_NEAR(camera.yaw, 1.5707964f, 1e-6f);
    camera.ViewBack();
    ExpectNear(camera.position, {0, 5600, 850});
    camera.ViewRight();
    ExpectNear(camera.position, {-5600, 0, 850});
    camera.ViewFront();
    ExpectNear(camera.position, {0, -5600, 850});

    const Vec3 before = camera.position;
    camera.FocusOn({{100, 0, 1500}, {200, 20, 1600}});
    ExpectNear(camera.orbitCentre, {150, 10, 1550});
    ExpectNear(camera.position, before);
    camera.FocusOn(EmptyBox());
    // No selection: back to the model's centre.
    ExpectNear(camera.orbitCentre, {0, 0, 850});

    // At the orbit centre itself there is no direction: presets and zooms change nothing.
    camera.position = camera.orbitCentre;
    camera.ViewLeft();
    camera.Wheel(120);
    ExpectNear(camera.position, camera.orbitCentre);
}

} // namespace
} // namespace torsanel
