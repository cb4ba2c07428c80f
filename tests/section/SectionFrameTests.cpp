// How each orientation lies on the screen, with the radiological switch off and on, the letters that
// name the body's sides at the edges, and the readout of where the plane is, all against the model
// frame: +X the body's left, -Y its front, +Z up.
#include "scene/math/ModelFrame.h"
#include "section/SectionFrames.h"

#include <gtest/gtest.h>

#include <cmath>

namespace torsanel {
namespace {

using namespace model_frame;

std::string Letters(const SideLetters& l) {
    return {l.left, l.right, l.top, l.bottom};
}

// Which way the viewer looks through the screen: from the side u x v points to.
Vec3 Viewer(const SectionFrame& f) {
    return Cross(f.u, f.v);
}

TEST(SectionFrames, EveryOrientationWithTheSwitchOffAndOn) {
    struct Case {
        SectionOrientation orientation;
        bool radiological;
        Vec3 u, v, normal;
        Vec3 seenFrom;
        const char* letters; // left, right, top, bottom
    };
    const Case cases[] = {
        // Off: the frames the view has always had.
        {SectionOrientation::Transverse, false, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, kUp, "RLPA"},
        {SectionOrientation::Coronal, false, {-1, 0, 0}, {0, 0, 1}, {0, 1, 0}, kBack, "LRSI"},
        {SectionOrientation::Sagittal, false, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}, kLeft, "APSI"},
        // On: the transverse cut from the feet with the front at the top, the coronal cut from the
        // front with the body's right on the screen's left; the sagittal one is already so.
        {SectionOrientation::Transverse, true, {1, 0, 0}, {0, -1, 0}, {0, 0, 1}, kDown, "RLAP"},
        {SectionOrientation::Coronal, true, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}, kFront, "RLSI"},
        {SectionOrientation::Sagittal, true, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}, kLeft, "APSI"},
    };
    for (const Case& c : cases) {
        const std::string name =
            std::string(OrientationName(c.orientation)) + (c.radiological ? " radiological" : " as before");
        const SectionFrame f = FrameFor(c.orientation, c.radiological);
        EXPECT_EQ(f.u, c.u) << name;
        EXPECT_EQ(f.v, c.v) << name;
        EXPECT_EQ(f.normal, c.normal) << name << ": the switch never moves the plane";
        EXPECT_EQ(Viewer(f), c.seenFrom) << name;
        EXPECT_EQ(Dot(f.u, f.v), 0.0f) << name;
        EXPECT_EQ(std::fabs(Dot(Viewer(f), f.normal)), 1.0f) << name << ": the plane faces the screen";
        SectionPlane plane;
        plane.u = f.u;
        plane.v = f.v;
        plane.normal = f.normal;
        EXPECT_EQ(Letters(SideLettersFor(plane)), c.letters) << name;
    }
}

TEST(SectionFrames, LettersNameTheSideEachEdgeLooksAt) {
    // Read straight from the model frame: whatever lies towards +u is on the right edge.
    struct Case {
        Vec3 direction;
        char letter;
    };
    const Case cases[] = {{kLeft, 'L'},
                          {kRight, 'R'},
                          {kFront, 'A'},
                          {kBack, 'P'},
                          {kUp, 'S'},
                          {kDown, 'I'},
                          {{0.9f, 0.1f, 0}, 'L'},
                          {{0.1f, -0.2f, 0.9f}, 'S'},
                          {{0, -0.6f, -0.4f}, 'A'}};
    for (const Case& c : cases)
        EXPECT_EQ(Letter(SideToward(c.direction)), c.letter)
            << c.direction.x << "," << c.direction.y << "," << c.direction.z;
    // The body's right as seen in the 3D view's front view (camera on the -y side looking along +y,
    // screen right = +x) is on the screen's left: so in the radiological coronal view.
    SectionPlane coronal;
    const SectionFrame f = FrameFor(SectionOrientation::Coronal, true);
    coronal.u = f.u;
    coronal.v = f.v;
    EXPECT_EQ(SideLettersFor(coronal).left, 'R');
}

TEST(SectionFrames, ReadoutSaysOrientationPositionAndCount) {
    struct Case {
        SectionOrientation orientation;
        Vec3 normal;
        Vec3 origin;
        std::size_t count;
        const char* text;
    };
    const Case cases[] = {
        {SectionOrientation::Transverse, kUp, {3, 4, 1250}, 31, "Transverse\nz = 1250.0 mm\n31 structures"},
        {SectionOrientation::Coronal, kBack, {0, -40.25f, 7}, 1, "Coronal\ny = -40.3 mm\n1 structure"},
        {SectionOrientation::Sagittal, kLeft, {-12.96f, 0, 0}, 0, "Sagittal\nx = -13.0 mm\n0 structures"},
        {SectionOrientation::Transverse, kUp, {0, 0, -0.04f}, 2, "Transverse\nz = 0.0 mm\n2 structures"},
    };
    for (const Case& c : cases) {
        SectionPlane plane;
        plane.normal = c.normal;
        plane.origin = c.origin;
        EXPECT_EQ(SectionReadout(c.orientation, plane, c.count), c.text);
    }
}

} // namespace
} // namespace torsanel
