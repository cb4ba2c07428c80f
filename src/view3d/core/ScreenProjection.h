#pragma once

#include "scene/math/Matrix34.h"

#include <optional>

namespace torsanel {

// A point on the screen in pixels, from the top left corner, y downward (as widgets count).
struct ScreenPoint {
    float x = 0.0f;
    float y = 0.0f;

    friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

// The 3D view's perspective as the renderer sets it up, for work done without OpenGL: where a model
// point lands on the screen, and which ray a pixel looks along.
struct ViewPerspective {
    // From model to eye coordinates: the camera's view matrix.
    Matrix34 view;
    // The picture, in pixels.
    double width = 1.0;
    double height = 1.0;
    // Vertical, in degrees, and the near plane's distance.
    double fieldOfView = 45.0;
    double nearPlane = 10.0;
};

// Where the model point p shows, in pixels; none when it lies behind the near plane (not in front of
// the eye).
std::optional<ScreenPoint> ProjectToScreen(const ViewPerspective& perspective, Vec3 p);

// A half-line from origin along direction (not of unit length).
struct Ray {
    Vec3 origin;
    Vec3 direction;
};

// The ray from the eye through the screen point (pixels from the top left; the centre of pixel
// (i, j) is (i + 0.5, j + 0.5)), in model coordinates.
Ray PixelRay(const ViewPerspective& perspective, ScreenPoint point);

} // namespace torsanel
