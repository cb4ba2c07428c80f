#pragma once

#include "scene/math/SectionOrientation.h"
#include "scene/math/SectionPlane.h"

#include <string>

namespace torsanel {

// How a cut lies on the screen: u to the right, v up, and the normal along which the plane moves.
struct SectionFrame {
    Vec3 u;
    Vec3 v;
    Vec3 normal;
};

// The frame of an orientation. Without the radiological switch: the transverse cut seen from the head
// with the back at the top, the coronal cut seen from behind, the sagittal cut seen from the body's
// left. With it, the coronal cut is seen from the front (the body's right on the screen's left, as in
// the 3D view's front view) and the transverse cut from the feet with the front at the top, as
// clinical images are read; the sagittal cut is already so. The switch mirrors the picture only: the
// normal, and so the position of the plane, its readout and the direction Page Up moves it, stay.
SectionFrame FrameFor(SectionOrientation orientation, bool radiological);

// The letters that name the body's side at the middle of each edge of the section view.
struct SideLetters {
    char left;
    char right;
    char top;
    char bottom;
    friend bool operator==(const SideLetters&, const SideLetters&) = default;
};

// Read from the plane's frame itself, so they tell the truth for whatever frame is shown.
SideLetters SideLettersFor(const SectionPlane& plane);

// Where the plane is, for a corner of the section view, in three short lines: the orientation, the
// plane's position along its normal in millimetres (named by the model axis it moves along) and how
// many of the structures shown it cuts: "Transverse", "z = 1250.0 mm", "31 structures".
std::string SectionReadout(SectionOrientation orientation, const SectionPlane& plane, std::size_t structures);

} // namespace torsanel
