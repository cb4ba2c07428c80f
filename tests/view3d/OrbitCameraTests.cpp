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

// How far the orbit centre lies from the camera's line of sight.
float MissOfCentre(const OrbitCamera& camera) {
    const Vec3 ahead = -camera.CameraTransform().zAxis;
    return Length(Cross(ahead, camera.orbitCentre - camera.position));
}

TEST(OrbitCamera, NavigationTable) {
    struct Case {
        const char* what;
        void (*act)(OrbitCamera&);
        bool (*holds)(const OrbitCamera&);
    };
    const Case cases[] = {
        {"a rotate drag keeps the centre on the line of sight and the distance",
         [](OrbitCamera& c) {
             c.StartDrag(OrbitCamera::DragRotate, 500, 400, true);
             c.DragTo(363, 453);
         },
         [](const OrbitCamera& c) {
             return MissOfCentre(c) < 0.05f && std::abs(c.Distance() - 2800) < 0.05f;
         }},
        {"dragging right turns the camera clockwise seen from above",
         [](OrbitCamera& c) {
             c.StartDrag(OrbitCamera::DragRotate, 0, 0, true);
             c.DragTo(50, 0);
         },
         [](const OrbitCamera& c) { return c.yaw < 0 && c.position.x < 0 && c.position.z == 850; }},
        {"dragging down raises the camera over the model",
         [](OrbitCamera& c) {
             c.StartDrag(OrbitCamera::DragRotate, 0, 0, true);
             c.DragTo(0, 50);
         },
         [](const OrbitCamera& c) { return c.pitch < 0 && c.position.z > 850 && MissOfCentre(c) < 0.05f; }},
        {"the pitch stops just short of straight down",
         [](OrbitCamera& c) {
             c.StartDrag(OrbitCamera::DragRotate, 0, 0, true);
             c.DragTo(0, 5000);
         },
         [](const OrbitCamera& c) { return c.pitch == -OrbitCamera::kPitchLimit; }},
        {"a zoom drag keeps the centre on the line of sight",
         [](OrbitCamera& c) {
             c.StartDrag(OrbitCamera::DragRotate, 0, 0, true);
             c.DragTo(40, -70);
             c.StartDrag(OrbitCamera::DragZoom, 0, 0, true);
             c.DragTo(0, 160);
         },
         [](const OrbitCamera& c) { return MissOfCentre(c) < 0.1f && std::abs(c.Distance() - 5600) < 0.5f; }},
        {"zooms stop at 8000",
         [](OrbitCamera& c) {
             for (int i = 0; i < 20; ++i)
                 c.Wheel(-120);
         },
         [](const OrbitCamera& c) { return std::abs(c.Distance() - 8000) < 0.5f; }},
        {"one wheel notch toward the user is 2^(1/8)", [](OrbitCamera& c) { c.Wheel(-120); },
         [](const OrbitCamera& c) { return std::abs(c.Distance() - 2800 * std::exp2(0.125f)) < 0.5f; }},
        {"a pan moves the camera, not the centre, 2.8 units a pixel",
         [](OrbitCamera& c) {
             c.StartDrag(OrbitCamera::DragPan, 0, 0, true);
             c.DragTo(0, -10);
         },
         [](const OrbitCamera& c) {
             return std::abs(c.position.z - (850 - 28)) < 0.01f && c.orbitCentre.z == 850 &&
                    MissOfCentre(c) > 27;
         }},
        {"after a pan a rotation still turns about the centre",
         [](OrbitCamera& c) {
             c.StartDrag(OrbitCamera::DragPan, 0, 0, true);
             c.DragTo(10, 0);
             c.StartDrag(OrbitCamera::DragRotate, 0, 0, true);
             c.DragTo(-300, 0);
         },
         [](const OrbitCamera& c) {
             // Half a turn about the vertical through the centre mirrors the panned position.
             return std::abs(c.position.x - 28) < 0.05f && std::abs(c.position.y - 2800) < 0.05f &&
                    MissOfCentre(c) > 27;
         }},
        {"a preset view puts a panned camera back on a line through the centre, keeping the distance",
         [](OrbitCamera& c) {
             c.Wheel(960);
             c.StartDrag(OrbitCamera::DragPan, 0, 0, true);
             c.DragTo(30, 20);
             c.ViewRight();
         },
         [](const OrbitCamera& c) {
             const float d = std::sqrt(1400.0f * 1400.0f + 42.0f * 42.0f + 28.0f * 28.0f);
             return MissOfCentre(c) < 0.05f && std::abs(c.Distance() - d) < 0.5f && c.position.x < 0;
         }},
        {"focus moves the centre and keeps the camera",
         [](OrbitCamera& c) {
             c.FocusOn({{0, 0, 0}, {100, 100, 100}});
         },
         [](const OrbitCamera& c) {
             return c.position.y == -2800 && c.position.z == 850 && c.orbitCentre.z == 50 && c.yaw == 0;
         }},
    };
    for (const Case& c : cases) {
        OrbitCamera camera = ResetCamera();
        c.act(camera);
        EXPECT_TRUE(c.holds(camera)) << c.what << ": at (" << camera.position.x << ", " << camera.position.y
                                     << ", " << camera.position.z << "), yaw " << camera.yaw << ", pitch "
                                     << camera.pitch;
    }
}

} // namespace
} // namespace torsanel
