/*
 * Chooses how each cut orientation lies on screen, names the body side at each edge of the section
 * view, and builds the view's corner readout. FrameFor picks u, v and the normal from the model
 * frame's directions. SideLettersFor reads the letters back from the plane's own u and v.
 * SectionReadout turns the plane's offset along its normal into millimetres.
 */
#include "section/SectionFrames.h"

#include "scene/math/ModelFrame.h"

#include <cmath>
#include <cstdio>

namespace torsanel {

using namespace model_frame;

SectionFrame FrameFor(SectionOrientation orientation, bool radiological) {
    switch (orientation) {
    case SectionOrientation::Coronal:
        return {radiological ? kLeft : kRight, kUp, kBack};
    case SectionOrientation::Sagittal:
        return {kBack, kUp, kLeft};
    case SectionOrientation::Transverse:
        break;
    }
    // Transverse falls through to here; the radiological switch only turns v from back to front.
    return {kLeft, radiological ? kFront : kBack, kUp};
}

SideLetters SideLettersFor(const SectionPlane& plane) {
    return {Letter(SideToward(-plane.u)), Letter(SideToward(plane.u)), Letter(SideToward(plane.v)),
            Letter(SideToward(-plane.v))};
}

namespace {

// The model axis a direction runs along most.
char AxisName(Vec3 d) {
    const float x = std::fabs(d.x), y = std::fabs(d.y), z = std::fabs(d.z);
    // Ties go to x, then y: a normal of (0.7, 0.7, 0) reads as x.
    return x >= y && x >= z ? 'x' : y >= z ? 'y' : 'z';
}

} // namespace

std::string SectionReadout(SectionOrientation orientation, const SectionPlane& plane,
                           std::size_t structures) {
    // Rounded first, so that a plane a hair below zero does not read "-0.0".
    double position =
        std::round(static_cast<double>(Dot(plane.origin, plane.normal) * kMillimetresPerUnit) * 10.0) / 10.0;
    // -0.0 compares equal to 0.0, so this stores +0.0 and %.1f prints 0.0.
    if (position == 0.0)
        position = 0.0;
    char text[128];
    std::snprintf(text, sizeof text, "%s\n%c = %.1f mm\n%zu structure%s", OrientationName(orientation),
                  AxisName(plane.normal), position, structures, structures == 1 ? "" : "s");
    return text;
}

} // namespace torsanel
