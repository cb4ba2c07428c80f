/*
 * Maps model points to pixels and pixels back to rays; both run through the view matrix and the
 * same focal scale and aspect, so PixelRay undoes ProjectToScreen.
 */
#include "view3d/core/ScreenProjection.h"

#include <cmath>

namespace torsanel {

namespace {

// 1 / tan(fov / 2): the projection's scale of y at eye distance 1.
double Focal(const ViewPerspective& p) {
    // Degrees times pi/360 gives the half angle in radians: 90 degrees gives tan 45° = 1, so the
    // focal scale is 1.
    return 1.0 / std::tan(p.fieldOfView * 3.14159265358979323846 / 360.0);
}

double Aspect(const ViewPerspective& p) {
    // A zero or negative height counts as 1.
    return p.width / (p.height > 0.0 ? p.height : 1.0);
}

} // namespace

std::optional<ScreenPoint> ProjectToScreen(const ViewPerspective& perspective, Vec3 p) {
    const Vec3 eye = TransformPoint(perspective.view, p);
    const double depth = -static_cast<double>(eye.z);
    // The negated test also rejects a NaN depth.
    if (!(depth >= perspective.nearPlane))
        return std::nullopt;
    const double f = Focal(perspective);
    const double ndcX = f / Aspect(perspective) * static_cast<double>(eye.x) / depth;
    const double ndcY = f * static_cast<double>(eye.y) / depth;
    // Flips y, since pixels count downward.
    return ScreenPoint{static_cast<float>((ndcX + 1.0) * 0.5 * perspective.width),
                       static_cast<float>((1.0 - ndcY) * 0.5 * perspective.height)};
}

Ray PixelRay(const ViewPerspective& perspective, ScreenPoint point) {
    const double f = Focal(perspective);
    const double ndcX = 2.0 * static_cast<double>(point.x) / perspective.width - 1.0;
    const double ndcY = 1.0 - 2.0 * static_cast<double>(point.y) / perspective.height;
    // At eye depth 1, looking along -z.
    const Vec3 eyeDirection{static_cast<float>(ndcX * Aspect(perspective) / f), static_cast<float>(ndcY / f),
                            -1.0f};
    const Matrix34 camera = Invert(perspective.view);
    return {camera.translation, TransformVector(camera, eyeDirection)};
}

} // namespace torsanel
