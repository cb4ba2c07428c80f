#include "viewfile/ViewCameraRotation.h"

#include "scene/math/ModelFrame.h"

#include <cmath>

namespace torsanel {

namespace {

Quaternion Multiply(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z, a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x, a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w};
}

} // namespace

Quaternion CameraRotationFromAngles(OrbitAngles angles) {
    const Quaternion aboutZ{std::cos(angles.yaw / 2), 0.0f, 0.0f, std::sin(angles.yaw / 2)};
    const Quaternion aboutX{std::cos(angles.pitch / 2), std::sin(angles.pitch / 2), 0.0f, 0.0f};
    return Multiply(aboutZ, aboutX);
}

OrbitAngles AnglesFromCameraRotation(const Quaternion& rotation) {
    // The orbit camera's back axis is (sin yaw cos pitch, -cos yaw cos pitch, -sin pitch).
    // The front view's camera stands on the body's front side, so its back axis (from the centre
    // toward the camera) points to the front, and its right is the body's left.
    const Vec3 back = Rotate(rotation, model_frame::kFront);
    OrbitAngles angles;
    angles.pitch = std::asin(std::fmax(-1.0f, std::fmin(1.0f, -back.z)));
    if (back.x * back.x + back.y * back.y > 1e-8f) {
        angles.yaw = std::atan2(back.x, -back.y);
    } else {
        const Vec3 right = Rotate(rotation, model_frame::kLeft);
        angles.yaw = std::atan2(right.y, right.x);
    }
    return angles;
}

Vec3 Rotate(const Quaternion& q, Vec3 v) {
    // v + 2 u x (u x v + w v), with u the vector part.
    const Vec3 u{q.x, q.y, q.z};
    const Vec3 t = Cross(u, v) + v * q.w;
    return v + Cross(u, t) * 2.0f;
}

} // namespace torsanel
