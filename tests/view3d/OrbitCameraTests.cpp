/*
 * Checks the orbit camera's navigation against worked numbers for a 600 by 300 by 1700 body. A
 * reset places the camera 2800 units in front of the box centre. Rotate drags turn yaw and pitch
 * about that centre, zoom drags and wheel notches scale the distance by powers of two, pans shift
 * the camera by a thousandth of the distance per pixel, and presets and focus reposition it. Most
 * tests start from ResetCamera, drive StartDrag then DragTo, and read back position, orbitCentre,
 * yaw, pitch and Distance. Later tests check that drags depend only on the offset from the drag
 * start, that random and extreme input leaves every stored number finite, and how the least
 * distance behaves.
 */
#include "support/ExpectNear.h"
#include "view3d/core/OrbitCamera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <random>
#include <vector>

namespace torsanel {
namespace {

using test::ExpectNear;

// A hundredth of a millimetre, the model's unit.
constexpr float kCameraTolerance = 1e-2f;

// Its centre is (0, 0, 850), the centre every reset test expects.
const BoundingBox kBody{{-300, -150, 0}, {300, 150, 1700}};

// Gives each test the same start: centre (0, 0, 850), camera 2800 units toward -y, yaw 0.
OrbitCamera ResetCamera() {
    OrbitCamera camera;
    camera.ResetView(kBody);
    return camera;
}

TEST(OrbitCamera, ResetLooksAtTheModelsCentreFromItsFront) {
    const OrbitCamera camera = ResetCamera();
    ExpectNear(camera.orbitCentre, {0, 0, 850}, kCameraTolerance);
    ExpectNear(camera.position, {0, -2800, 850}, kCameraTolerance);
    // The camera looks along +y with z up, so its x axis is the world x axis and -zAxis, the view
    // direction, is +y.
    const Matrix34 m = camera.CameraTransform();
    ExpectNear(m.xAxis, {1, 0, 0}, 1e-6f);
    ExpectNear(m.yAxis, {0, 0, 1}, 1e-6f);
    ExpectNear(-m.zAxis, {0, 1, 0}, 1e-6f);
    // The view matrix takes the orbit centre to straight ahead, 2800 units away.
    ExpectNear(TransformPoint(camera.ViewMatrix(), camera.orbitCentre), {0, 0, -2800}, kCameraTolerance);

    // An empty box still has to give a defined centre; the test expects the origin.
    OrbitCamera empty;
    empty.ResetView(EmptyBox());
    ExpectNear(empty.orbitCentre, {0, 0, 0}, kCameraTolerance);
}

TEST(OrbitCamera, RotateDragTurnsAboutTheCentreAndClampsPitch) {
    OrbitCamera camera = ResetCamera();
    // The test implies half a turn per 300 pixels, with leftward motion raising yaw, so the camera
    // swings round to (0, 2800, 850).
    camera.StartDrag(OrbitCamera::DragRotate, 400, 300, true);
    camera.DragTo(100, 300); // 300 pixels left: half a turn
    ExpectNear(camera.position, {0, 2800, 850}, 0.5f);
    EXPECT_NEAR(camera.yaw, 3.14159265f, 1e-5f);
    EXPECT_TRUE(camera.moved);

    // A 1000-pixel downward offset asks for far more pitch than allowed, so pitch clamps at
    // -kPitchLimit while the distance stays 2800 and the camera rises almost to 850 + 2800.
    camera.DragTo(100, 300 + 1000); // far down: looking almost straight down
    EXPECT_FLOAT_EQ(camera.pitch, -OrbitCamera::kPitchLimit);
    EXPECT_NEAR(camera.Distance(), 2800.0f, 0.5f);
    EXPECT_GT(camera.position.z, 850 + 2799);
    // Offset beyond the clamp is not stored as extra pitch.
    camera.DragTo(100, 300 + 2000);
    EXPECT_FLOAT_EQ(camera.pitch, -OrbitCamera::kPitchLimit) << "further dragging changes nothing";
}

TEST(OrbitCamera, ZoomsAndPans) {
    struct Case {
        const char* what;
        int dy;
        float distance;
    };
    // Zoom drags scale the distance by 2^(dy/160): 160 down gives 5600, 160 up gives 1400, and
    // 1000 down would be 2800 * 2^6.25 but stops at 8000.
    for (const Case& c : {Case{"160 down doubles", 160, 5600}, Case{"160 up halves", -160, 1400},
                          Case{"never beyond 8000", 1000, 8000}}) {
        OrbitCamera camera = ResetCamera();
        camera.StartDrag(OrbitCamera::DragZoom, 0, 0, true);
        camera.DragTo(0, c.dy);
        EXPECT_NEAR(camera.Distance(), c.distance, 0.5f) << c.what;
    }
    OrbitCamera wheel = ResetCamera();
    // Each +120 brings the camera in by 2^(-1/8); three give 2800 * 2^(-3/8), about 2159.
    for (int i = 0; i < 3; ++i)
        wheel.Wheel(120);
    EXPECT_NEAR(wheel.Distance(), 2800.0f * std::exp2(-3.0f / 8.0f), 0.5f) << "three notches away";

    OrbitCamera pan = ResetCamera();
    pan.StartDrag(OrbitCamera::DragPan, 0, 0, true);
    // Moving the pointer right moves the camera toward -x.
    pan.DragTo(1, 0);
    // One pixel at the reset distance moves 2.8 units.
    ExpectNear(pan.position, {-2.8f, -2800, 850}, kCameraTolerance);
    // The same pointer position again changes nothing, because the pan is measured from the drag
    // start; the centre is not dragged along.
    pan.DragTo(1, 0);
    ExpectNear(pan.orbitCentre, {0, 0, 850}, kCameraTolerance);
}

TEST(OrbitCamera, PresetViewsKeepTheDistanceAndFocusMovesOnlyTheCentre) {
    OrbitCamera camera = ResetCamera();
    // -960 is eight notches out, 2^(8/8) = 2, so the distance becomes 5600.
    camera.Wheel(-960); // twice as far
    // Each preset keeps the 5600 distance level with the centre: Left at +x with yaw pi/2, Back at
    // +y, Right at -x, Front at -y.
    camera.ViewLeft();
    ExpectNear(camera.position, {5600, 0, 850}, kCameraTolerance);
    EXPECT_NEAR(camera.yaw, 1.5707964f, 1e-6f);
    camera.ViewBack();
    ExpectNear(camera.position, {0, 5600, 850}, kCameraTolerance);
    camera.ViewRight();
    ExpectNear(camera.position, {-5600, 0, 850}, kCameraTolerance);
    camera.ViewFront();
    ExpectNear(camera.position, {0, -5600, 850}, kCameraTolerance);

    const Vec3 before = camera.position;
    // The centre moves to the box midpoint (150, 10, 1550) while the camera stays where it was.
    camera.FocusOn({{100, 0, 1500}, {200, 20, 1600}});
    ExpectNear(camera.orbitCentre, {150, 10, 1550}, kCameraTolerance);
    ExpectNear(camera.position, before, kCameraTolerance);
    camera.FocusOn(EmptyBox());
    // No selection: back to the model's centre.
    ExpectNear(camera.orbitCentre, {0, 0, 850}, kCameraTolerance);

    // At the orbit centre itself there is no direction: presets and zooms change nothing.
    camera.position = camera.orbitCentre;
    camera.ViewLeft();
    camera.Wheel(120);
    ExpectNear(camera.position, camera.orbitCentre, kCameraTolerance);
}

// How far the orbit centre lies from the camera's line of sight.
float MissOfCentre(const OrbitCamera& camera) {
    // ahead is a unit vector, so the cross product's length is the perpendicular distance from the
    // centre to the sight line; 0 means the camera aims straight at it.
    const Vec3 ahead = -camera.CameraTransform().zAxis;
    return Length(Cross(ahead, camera.orbitCentre - camera.position));
}

TEST(OrbitCamera, NavigationTable) {
    // Each case acts on a fresh reset camera and then tests a predicate; captureless lambdas
    // convert to these plain function pointers.
    struct Case {
        const char* what;
        void (*act)(OrbitCamera&);
        bool (*holds)(const OrbitCamera&);
    };
    const Case cases[] = {
        {"a rotate drag keeps the centre on the line of sight and the distance",
         [](OrbitCamera& c) {
             c.StartDrag(OrbitCamera::DragRotate, 500, 400, true);
             // An offset of (-137, +53) mixes yaw and pitch; the centre must stay on the sight
             // line and the distance at 2800.
             c.DragTo(363, 453);
         },
         [](const OrbitCamera& c) {
             return MissOfCentre(c) < 0.05f && std::abs(c.Distance() - 2800) < 0.05f;
         }},
        {"dragging right turns the camera clockwise seen from above",
         [](OrbitCamera& c) {
             c.StartDrag(OrbitCamera::DragRotate, 0, 0, true);
             // With no vertical offset the camera's height must stay exactly 850.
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
             // The zoom follows an off-axis rotation, so it must scale along the tilted sight
             // line, 2800 doubled to 5600.
             c.StartDrag(OrbitCamera::DragRotate, 0, 0, true);
             c.DragTo(40, -70);
             c.StartDrag(OrbitCamera::DragZoom, 0, 0, true);
             c.DragTo(0, 160);
         },
         [](const OrbitCamera& c) { return MissOfCentre(c) < 0.1f && std::abs(c.Distance() - 5600) < 0.5f; }},
        {"zooms stop at 8000",
         [](OrbitCamera& c) {
             // Twenty notches out would be 2800 * 2^2.5, about 15800, so the 8000 limit applies.
             for (int i = 0; i < 20; ++i)
                 c.Wheel(-120);
         },
         [](const OrbitCamera& c) { return std::abs(c.Distance() - 8000) < 0.5f; }},
        {"one wheel notch toward the user is 2^(1/8)", [](OrbitCamera& c) { c.Wheel(-120); },
         [](const OrbitCamera& c) { return std::abs(c.Distance() - 2800 * std::exp2(0.125f)) < 0.5f; }},
        {"a pan moves the camera, not the centre, 2.8 units a pixel",
         [](OrbitCamera& c) {
             c.StartDrag(OrbitCamera::DragPan, 0, 0, true);
             // Ten pixels up moves the camera down 28 units while the centre stays at z 850,
             // leaving the centre about 28 off the sight line.
             c.DragTo(0, -10);
         },
         [](const OrbitCamera& c) {
             return std::abs(c.position.z - (850 - 28)) < 0.01f && c.orbitCentre.z == 850 &&
                    MissOfCentre(c) > 27;
         }},
        {"after a pan a rotation still turns about the centre",
         [](OrbitCamera& c) {
             // The pan leaves the camera at x = -28; the -300 pixel rotate is half a turn about
             // the centre's vertical, taking it to x = +28, y = 2800, with the pan offset kept.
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
             // 960 is eight notches in, halving 2800 to 1400, so the pan is 1.4 units a pixel: 42
             // across and 28 up, leaving the camera sqrt(1400^2 + 42^2 + 28^2) from the centre;
             // ViewRight keeps that distance but aims through the centre from -x.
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
             // The box centre is (50, 50, 50); the camera stays at (0, -2800, 850) with yaw 0.
             c.FocusOn({{0, 0, 0}, {100, 100, 100}});
         },
         [](const OrbitCamera& c) {
             return c.position.y == -2800 && c.position.z == 850 && c.orbitCentre.z == 50 && c.yaw == 0;
         }},
    };
    for (const Case& c : cases) {
        OrbitCamera camera = ResetCamera();
        c.act(camera);
        // The predicates only return true or false, so the camera state is printed on failure.
        EXPECT_TRUE(c.holds(camera)) << c.what << ": at (" << camera.position.x << ", " << camera.position.y
                                     << ", " << camera.position.z << "), yaw " << camera.yaw << ", pitch "
                                     << camera.pitch;
    }
}

TEST(OrbitCamera, APanDependsOnlyOnThePointersOffsetFromTheDragStart) {
    // The same 800-pixel offset, reached in one move or in many: at the reset distance one pixel is
    // 2.8 units, so the camera ends 2240 units to the left whatever the path.
    for (int moves : {1, 10, 200}) {
        OrbitCamera camera = ResetCamera();
        const Vec3 start = camera.position;
        camera.StartDrag(OrbitCamera::DragPan, 100, 100, true);
        // The integer division steps the pointer by about 800/moves; i = moves lands exactly on
        // 900, so every path ends at the same 800-pixel offset.
        for (int i = 1; i <= moves; ++i)
            camera.DragTo(100 + 800 * i / moves, 100);
        ExpectNear(camera.position, {-2240, -2800, 850}, 0.05f);
        // sqrt(2240^2 + 2800^2) = 3585.75.
        EXPECT_NEAR(camera.Distance(), 3585.75f, 0.05f) << moves << " moves";
        camera.DragTo(100, 100);
        // Exact equality: the pointer back at the drag start must restore the start position bit
        // for bit, so the pan cannot be built from rounded per-move steps.
        EXPECT_EQ(camera.position, start) << "back at the start point after " << moves << " moves";
    }

    // A long drag there and back, many moves each way, in both directions and diagonally.
    OrbitCamera camera = ResetCamera();
    const Vec3 start = camera.position;
    camera.StartDrag(OrbitCamera::DragPan, 600, 500, false);
    for (int i = 0; i <= 400; ++i) {
        // t rises from 0 to 200 and falls back, so move 400 puts the pointer back at (600, 500).
        const int t = i <= 200 ? i : 400 - i;
        camera.DragTo(600 + 6 * t, 500 - 3 * t); // 1200 pixels right, 600 up, and back
        // ASSERT stops at the first non-finite distance instead of reporting every later move.
        ASSERT_TRUE(std::isfinite(camera.Distance())) << "move " << i;
    }
    // Both checks are exact: the centre never moved and the camera is back where it started.
    EXPECT_EQ(camera.position, start);
    EXPECT_EQ(camera.orbitCentre, (Vec3{0, 0, 850}));

    // However far the pointer goes, the camera stays within 10000 of the orbit centre, where nothing
    // near the centre is drawn any more; a pan from farther away never goes farther.
    struct Case {
        const char* what;
        float startDistance;
        int dx, dy;
        float distance;
    };
    // Case three: 8 units a pixel at 8000 gives 8000 up, about 11314 away, capped at 10000; case
    // four: 5600 across gives sqrt(8000^2 + 5600^2) = 9765.24, under the cap.
    for (const Case& c : {Case{"a million pixels right", 2800, 1000000, 0, 10000},
                          Case{"as far as the pointer goes", 2800, INT_MAX, INT_MIN, 10000},
                          Case{"1000 pixels at the greatest zoom distance", 8000, 0, 1000, 10000},
                          Case{"700 pixels at the greatest zoom distance", 8000, -700, 0, 9765.24f}}) {
        OrbitCamera far = ResetCamera();
        // Sets the starting distance directly by moving the camera along -y from the centre (0, 0,
        // 850).
        far.position.y = -c.startDistance;
        far.position.z = 850;
        const Vec3 farStart = far.position;
        // A positive dx is split between start and end so each coordinate fits an int while their
        // difference is dx: for INT_MAX the drag runs from -1073741823 to 1073741824. Negative
        // offsets start at 0.
        far.StartDrag(OrbitCamera::DragPan, c.dx < 0 ? 0 : -c.dx / 2, 0, true);
        far.DragTo(c.dx < 0 ? c.dx : c.dx - c.dx / 2, c.dy);
        EXPECT_NEAR(far.Distance(), c.distance, 0.5f) << c.what;
        // The pointer returns to the drag start the camera recorded, which must restore the start
        // position exactly even after the cap applied.
        far.DragTo(far.dragStartX, far.dragStartY);
        EXPECT_EQ(far.position, farStart) << c.what;
    }
}

bool Finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Every stored number of the camera is finite and the pitch within its limit.
testing::AssertionResult Sound(const OrbitCamera& c) {
    // Returning AssertionResult rather than bool lets ASSERT_TRUE print the offending values.
    if (!Finite(c.position) || !Finite(c.orbitCentre) || !Finite(c.startPosition))
        return testing::AssertionFailure() << "position (" << c.position.x << ", " << c.position.y << ", "
                                           << c.position.z << "), centre (" << c.orbitCentre.x << ", "
                                           << c.orbitCentre.y << ", " << c.orbitCentre.z << ")";
    if (!std::isfinite(c.yaw) || !std::isfinite(c.pitch) || !std::isfinite(c.startYaw) ||
        !std::isfinite(c.startPitch))
        return testing::AssertionFailure() << "yaw " << c.yaw << ", pitch " << c.pitch;
    // Pitch may equal the limit, as the clamp tests expect, but not exceed it.
    if (std::abs(c.pitch) > OrbitCamera::kPitchLimit)
        return testing::AssertionFailure() << "pitch " << c.pitch;
    return testing::AssertionSuccess();
}

// A pointer coordinate moved by step, staying within what an int holds.
int Step(int coordinate, int step) {
    // The sum is taken in long long so an extreme coordinate plus a step cannot overflow before
    // the clamp.
    return static_cast<int>(
        std::clamp<long long>(static_cast<long long>(coordinate) + step, INT_MIN, INT_MAX));
}

// Random sequences of drags, wheel turns, preset views, focus changes and resets, with ordinary and
// extreme pointer offsets and wheel amounts, on ordinary and extreme scenes: no operation may leave a
// number that is not finite, and a reset always brings back a working camera.
TEST(OrbitCamera, NoSequenceOfOperationsStoresANonFiniteValue) {
    const BoundingBox scenes[] = {
        kBody,
        {{9000, -20000, 30000}, {9600, -19700, 31700}}, // far from the origin
        {{-1e30f, -1e30f, -1e30f}, {1e30f, 1e30f, 1e30f}},
        {{-3e38f, -3e38f, -3e38f}, {3e38f, 3e38f, 3e38f}},
        {{0, 0, 0}, {1e-6f, 1e-6f, 1e-6f}},
        EmptyBox(),
    };
    // Extreme pointer values and wheel amounts, including both int limits.
    const int extremes[] = {INT_MAX, INT_MIN, INT_MAX / 2, INT_MIN / 2, 1 << 24, -(1 << 24), 32767, -32768};
    // A fixed seed makes every run, and the step a failure names, repeatable.
    std::mt19937 random(17);
    const auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
    // One coordinate in five is an extreme; the rest are uniform in -2000..2000.
    const auto coordinate = [&] {
        if (chance(20))
            return extremes[random() % std::size(extremes)];
        return static_cast<int>(random() % 4001) - 2000;
    };
    const auto pick = [&](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };

    for (const BoundingBox& scene : scenes) {
        for (int run = 0; run < 6; ++run) {
            OrbitCamera camera;
            camera.ResetView(scene);
            int x = 0, y = 0;
            for (int step = 0; step < 600; ++step) {
                // Seven outcomes: start a drag, a burst of moves, end the drag, wheel turns, a
                // preset, a focus, and for 6 an occasional reset.
                switch (random() % 7) {
                case 0: {
                    const OrbitCamera::DragMode modes[] = {OrbitCamera::DragPan, OrbitCamera::DragRotate,
                                                           OrbitCamera::DragZoom};
                    x = coordinate();
                    y = coordinate();
                    // x and y keep the pointer position so later small steps continue from it.
                    camera.StartDrag(modes[random() % 3], x, y, chance(50));
                    break;
                }
                case 1: {
                    // A burst of moves: small steps or jumps to anywhere.
                    const int moves = 1 + static_cast<int>(random() % 300);
                    const bool jumps = chance(30);
                    for (int i = 0; i < moves; ++i) {
                        if (jumps) {
                            x = coordinate();
                            y = coordinate();
                        } else {
                            // Steps of up to 30 pixels each way, clamped by Step so steps from an
                            // extreme stay within int.
                            x = Step(x, static_cast<int>(random() % 61) - 30);
                            y = Step(y, static_cast<int>(random() % 61) - 30);
                        }
                        camera.DragTo(x, y);
                    }
                    break;
                }
                case 2:
                    camera.EndDrag();
                    break;
                case 3: {
                    const int notches = 1 + static_cast<int>(random() % 250);
                    // One wheel burst in ten uses an extreme amount, repeated up to 250 times.
                    const int amount =
                        chance(10) ? extremes[random() % std::size(extremes)] : (chance(50) ? 120 : -120);
                    for (int i = 0; i < notches; ++i)
                        camera.Wheel(amount);
                    break;
                }
                case 4:
                    switch (random() % 4) {
                    case 0:
                        camera.ViewFront();
                        break;
                    case 1:
                        camera.ViewBack();
                        break;
                    case 2:
                        camera.ViewLeft();
                        break;
                    default:
                        camera.ViewRight();
                        break;
                    }
                    break;
                case 5:
                    // An empty scene has no interior to pick from, so it always focuses on the
                    // empty box.
                    if (chance(20) || IsEmpty(scene)) {
                        camera.FocusOn(EmptyBox());
                    } else {
                        // The second corner is drawn between the first and the scene maximum, so
                        // each focus box has min <= max on every axis.
                        const Vec3 a{pick(scene.min.x, scene.max.x), pick(scene.min.y, scene.max.y),
                                     pick(scene.min.z, scene.max.z)};
                        camera.FocusOn(
                            {a, {pick(a.x, scene.max.x), pick(a.y, scene.max.y), pick(a.z, scene.max.z)}});
                    }
                    break;
                default:
                    if (chance(10))
                        camera.ResetView(scene);
                    break;
                }
                // Checked after every operation so a failure names the first step that stored a
                // bad value.
                ASSERT_TRUE(Sound(camera))
                    << "scene " << (&scene - scenes) << ", run " << run << ", step " << step;
            }
            // For the body scene only: after any random history, ending the drag and resetting
            // must give a camera whose three notches in land on 2800 * 2^(-3/8).
            if (&scene == &scenes[0]) {
                camera.EndDrag();
                camera.ResetView(scene);
                camera.Wheel(360);
                EXPECT_NEAR(camera.Distance(), 2800.0f * std::exp2(-3.0f / 8.0f), 0.5f) << "after a reset";
            }
        }
    }
}

// Body-sized scenes whose centres lie at different distances from the origin: the rounding of the
// camera's coordinates differs with them.
TEST(OrbitCamera, WheelNotchesInAndOutRetraceEachOther) {
    for (const float offset : {0.0f, 37.0f, 137.0f, -120.5f, 25000.0f}) {
        OrbitCamera camera;
        camera.ResetView({{-300 + offset, -150 + offset, 0}, {300 + offset, 150 + offset, 1700}});
        const Vec3 start = camera.position;
        // The expected value below assumes a positive floor for the distance.
        ASSERT_GT(camera.MinDistance(), 0.0f);
        // Every notch brings the camera closer by 2^(-1/8) until it stops at the least distance.
        int firstWrongNotch = -1;
        // previous is the measured distance, so each notch is checked against the one before
        // rather than against an ideal sequence that rounding would drift from.
        float previous = camera.Distance();
        // 200 notches would shrink 2800 by 2^25, far below a least distance under 10, so the clamp
        // is reached.
        for (int i = 0; i < 200; ++i) {
            camera.Wheel(120);
            const float d = camera.Distance();
            const float expected = std::max(previous * std::exp2(-0.125f), camera.MinDistance());
            // A relative tolerance fits both the 2800 start and the small clamped distances.
            if (firstWrongNotch < 0 && std::abs(d - expected) > expected * 1e-3f)
                firstWrongNotch = i;
            previous = d;
        }
        EXPECT_EQ(firstWrongNotch, -1) << "centre offset " << offset;
        EXPECT_NEAR(camera.Distance(), camera.MinDistance(), camera.MinDistance() * 1e-3f);
        // The test requires the 200 notches out to return to 2800, so the notches spent at the
        // least distance must be given back rather than the distance just scaling up from there.
        for (int i = 0; i < 200; ++i)
            camera.Wheel(-120);
        EXPECT_NEAR(camera.Distance(), 2800.0f, 0.05f) << "200 notches in and out, centre offset " << offset;
        ExpectNear(camera.position, start, 0.05f);

        // Ten out and back, below the greatest distance.
        for (int i = 0; i < 10; ++i)
            camera.Wheel(-120);
        // 2800 * 2^(10/8) is about 6660, under 8000, so no clamp interferes.
        for (int i = 0; i < 10; ++i)
            camera.Wheel(120);
        EXPECT_NEAR(camera.Distance(), 2800.0f, 0.05f) << offset;
    }
}

TEST(OrbitCamera, TheLeastDistanceFollowsTheScenesSize) {
    OrbitCamera body = ResetCamera();
    OrbitCamera big;
    // A box ten times larger must give ten times the least distance.
    big.ResetView({kBody.min * 10.0f, kBody.max * 10.0f});
    EXPECT_GT(body.MinDistance(), 0.0f);
    EXPECT_LT(body.MinDistance(), 10.0f) << "closer than the near plane, to look inside";
    EXPECT_NEAR(big.MinDistance(), 10.0f * body.MinDistance(), 1e-3f);

    // A zoom drag stops there too, and gives the distance back when the pointer returns.
    OrbitCamera camera = ResetCamera();
    camera.StartDrag(OrbitCamera::DragZoom, 0, 0, true);
    // -100000 pixels would be 2800 * 2^(-625); the drag stops at the least distance, and dy 0
    // restores 2800 because the zoom is measured from the drag start.
    camera.DragTo(0, -100000);
    EXPECT_NEAR(camera.Distance(), camera.MinDistance(), camera.MinDistance() * 1e-3f);
    camera.DragTo(0, 0);
    EXPECT_NEAR(camera.Distance(), 2800.0f, 1e-3f);
}

} // namespace
} // namespace torsanel
