// Framing a box, turning by a step, the views from above and below, and placing the camera by its
// angles: the camera operations behind F, the arrow keys, the View menu and view files.
#include "support/ExpectNear.h"
#include "view3d/core/OrbitCamera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace torsanel {
namespace {

using test::ExpectNear;

// A hundredth of a millimetre, the model's unit.
constexpr float kCameraTolerance = 1e-2f;

constexpr float kPi = 3.14159265f;

const BoundingBox kBody{{-300, -150, 0}, {300, 150, 1700}};

OrbitCamera ResetCamera() {
    OrbitCamera camera;
    camera.ResetView(kBody);
    return camera;
}

// How far into the picture a point lies: its offset from the middle over the half width and half
// height at its depth (1 at the edge), and its depth in front of the camera.
struct OnScreen {
    double x, y, depth;
};

OnScreen Project(const OrbitCamera& camera, const OrbitCamera::Lens& lens, Vec3 p) {
    const Vec3 eye = TransformPoint(camera.ViewMatrix(), p);
    const double depth = -static_cast<double>(eye.z);
    const double tanY = std::tan(static_cast<double>(lens.fieldOfViewDegrees) * 3.14159265358979 / 360.0);
    const double tanX = tanY * static_cast<double>(lens.aspect);
    return {static_cast<double>(eye.x) / (depth * tanX), static_cast<double>(eye.y) / (depth * tanY), depth};
}

TEST(CameraFraming, TheWholeBoxFitsWithItsMarginAndTouchesIt) {
    struct Direction {
        const char* what;
        float yaw, pitch;
    };
    const Direction directions[] = {{"front", 0, 0},        {"left side", kPi / 2, 0},
                                    {"back", kPi, 0},       {"from above", 0, -1.5f},
                                    {"turned", 0.7f, 0.4f}, {"below", -2.0f, -0.9f}};
    const BoundingBox boxes[] = {
        kBody, {{-20, -90, 1300}, {25, -60, 1320}}, {{500, 500, 500}, {501, 900, 501}}};
    const float aspects[] = {1.0f, 2.0f, 0.5f};
    constexpr float kMargin = 0.1f;
    constexpr double kInside = 1.0 / (1.0 + static_cast<double>(kMargin));
    for (const Direction& d : directions) {
        for (const BoundingBox& box : boxes) {
            for (const float aspect : aspects) {
                SCOPED_TRACE(std::string(d.what) + ", aspect " + std::to_string(aspect));
                OrbitCamera camera = ResetCamera();
                camera.Place(camera.orbitCentre, 2000.0f, d.yaw, d.pitch);
                const float yaw = camera.yaw, pitch = camera.pitch;
                const OrbitCamera::Lens lens{45.0f, aspect, 10.0f};
                camera.Frame(box, lens, kMargin);

                EXPECT_EQ(camera.yaw, yaw) << "the direction is kept";
                EXPECT_EQ(camera.pitch, pitch);
                ExpectNear(camera.orbitCentre, (box.min + box.max) * 0.5f, kCameraTolerance);
                double widest = 0.0;
                double nearest = 1e30;
                for (int i = 0; i < 8; ++i) {
                    const Vec3 corner{(i & 1) ? box.max.x : box.min.x, (i & 2) ? box.max.y : box.min.y,
                                      (i & 4) ? box.max.z : box.min.z};
                    const OnScreen s = Project(camera, lens, corner);
                    EXPECT_GE(s.depth, 10.0 - 1e-3) << "beyond the near plane";
                    EXPECT_LE(std::abs(s.x), kInside + 1e-4);
                    EXPECT_LE(std::abs(s.y), kInside + 1e-4);
                    widest = std::max({widest, std::abs(s.x), std::abs(s.y)});
                    nearest = std::min(nearest, s.depth);
                }
                // As near as the margin allows: some corner reaches it, unless the near plane holds
                // the camera back (a long thin box seen end-on).
                if (nearest > 10.5) {
                    EXPECT_GT(widest, kInside - 2e-3);
                }
            }
        }
    }
}

TEST(CameraFraming, AnEmptyBoxChangesNothingAndAHugeOneStopsAtTheGreatestDistance) {
    OrbitCamera camera = ResetCamera();
    const Vec3 position = camera.position;
    camera.Frame(EmptyBox(), {}, 0.1f);
    EXPECT_EQ(camera.position, position);
    camera.Frame({{-1e6f, -1e6f, -1e6f}, {1e6f, 1e6f, 1e6f}}, {}, 0.1f);
    EXPECT_NEAR(camera.Distance(), OrbitCamera::kMaxDistance, 1.0f);
    ExpectNear(camera.orbitCentre, {0, 0, 0}, kCameraTolerance);
}

TEST(CameraFraming, ATurnByAStepIsTheRotateDragOfThatAngle) {
    const struct { int dx, dy; } drags[] = {{25, 0}, {-25, 0}, {0, 25}, {0, -25}, {40, -70}, {0, 400}};
    for (const auto& drag : drags) {
        OrbitCamera dragged = ResetCamera();
        dragged.Place({10, 20, 800}, 1500.0f, 0.3f, 0.2f);
        OrbitCamera turned = dragged;
        dragged.StartDrag(OrbitCamera::DragRotate, 100, 100, true);
        dragged.DragTo(100 + drag.dx, 100 + drag.dy);
        turned.TurnBy(-static_cast<float>(drag.dx) * OrbitCamera::kTurnPerPixel,
                      -static_cast<float>(drag.dy) * OrbitCamera::kTurnPerPixel);
        ExpectNear(turned.position, dragged.position, 0.05f);
        EXPECT_NEAR(turned.yaw, dragged.yaw, 1e-5f);
        EXPECT_NEAR(turned.pitch, dragged.pitch, 1e-5f) << "the pitch limit holds as in a drag";
        ExpectNear(turned.orbitCentre, {10, 20, 800}, kCameraTolerance);
    }
}

TEST(CameraFraming, FromAboveAndBelowKeepTheDistanceWithTheFrontDownAndUp) {
    OrbitCamera camera = ResetCamera();
    camera.Wheel(-240);
    const float distance = camera.Distance();
    camera.ViewTop();
    EXPECT_NEAR(camera.Distance(), distance, 0.01f);
    EXPECT_GT(camera.position.z, camera.orbitCentre.z + distance * 0.99f) << "above";
    // Up on the screen is the body's back (+y): its front is at the bottom.
    EXPECT_GT(camera.CameraTransform().yAxis.y, 0.99f);
    camera.ViewBottom();
    EXPECT_LT(camera.position.z, camera.orbitCentre.z - distance * 0.99f) << "below";
    EXPECT_LT(camera.CameraTransform().yAxis.y, -0.99f) << "the front at the top";
    EXPECT_NEAR(camera.Distance(), distance, 0.01f);
}

TEST(CameraFraming, PlaceLooksAtTheCentreFromTheDistanceAndRefusesWhatIsNotANumber) {
    OrbitCamera camera = ResetCamera();
    camera.Place({1, 2, 3}, 500.0f, 0.5f, 2.0f);
    ExpectNear(camera.orbitCentre, {1, 2, 3}, kCameraTolerance);
    EXPECT_NEAR(camera.Distance(), 500.0f, 0.01f);
    EXPECT_EQ(camera.pitch, OrbitCamera::kPitchLimit) << "within the pitch limit";
    // Straight ahead of the camera lies the centre.
    const Vec3 eye = TransformPoint(camera.ViewMatrix(), {1, 2, 3});
    ExpectNear(eye, {0, 0, -500}, 0.05f);

    const Vec3 position = camera.position;
    camera.Place({1, 2, 3}, -5.0f, 0, 0);
    camera.Place({1, 2, 3}, std::nanf(""), 0, 0);
    camera.Place({std::nanf(""), 2, 3}, 100.0f, 0, 0);
    camera.Place({1, 2, 3}, 100.0f, std::nanf(""), 0);
    EXPECT_EQ(camera.position, position);
    camera.Place({1, 2, 3}, 1e9f, 0, 0);
    EXPECT_NEAR(camera.Distance(), OrbitCamera::kMaxDistance, 1.0f);
}

} // namespace
} // namespace torsanel

namespace torsanel {
namespace {

TEST(CameraScale, ABodyKeepsItsPlanesAndDistancesAndOtherSizesScaleThem) {
    struct {
        BoundingBox bounds;
        float scale;
    } const cases[] = {
        {kBody, 1.0f},
        {EmptyBox(), 1.0f},
        {{{-1000, -100, 0}, {1000, 100, 10}}, 1.0f},
        {{{0, 0, 0}, {10, 1, 1}}, 1.0f},
        {{{5e6f, 5e6f, 5e6f}, {1.5e7f, 1.5e7f, 1.5e7f}}, 5000.0f},
        {{{-5e-5f, -5e-5f, -5e-5f}, {5e-5f, 5e-5f, 5e-5f}}, 1e-5f},
        // A point: as small as the camera's coordinates tell apart there; at the origin, nothing to scale.
        {{{1000, 1, 1}, {1000, 1, 1}}, 1e-3f},
        {{{0, 0, 0}, {0, 0, 0}}, 1.0f},
    };
    for (const auto& c : cases) {
        OrbitCamera camera;
        camera.ResetView(c.bounds);
        EXPECT_FLOAT_EQ(camera.Scale(), c.scale);
        EXPECT_FLOAT_EQ(camera.NearPlane(), 10.0f * c.scale);
        EXPECT_FLOAT_EQ(camera.FarPlane(), 10000.0f * c.scale);
        EXPECT_FLOAT_EQ(camera.MaxDistance(), 8000.0f * c.scale);
        EXPECT_NEAR(camera.Distance(), 2800.0f * c.scale, 2800.0f * c.scale * 1e-3f);
    }
}

} // namespace
} // namespace torsanel
