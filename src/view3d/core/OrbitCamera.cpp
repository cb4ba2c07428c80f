#include "view3d/core/OrbitCamera.h"

#include <cmath>

namespace torsanel {

namespace {

Vec3 Centre(const BoundingBox& b) {
    if (IsEmpty(b))
        return {};
    return (b.min + b.max) * 0.5f;
}

// p turned by angle about the line through centre along the unit axis (right-handed).
Vec3 Turn(Vec3 p, Vec3 centre, Vec3 axis, float angle) {
    const Vec3 r = p - centre;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return centre + r * c + Cross(axis, r) * s + axis * (Dot(axis, r) * (1.0f - c));
}

} // namespace

void OrbitCamera::ResetView(const BoundingBox& bounds) {
    sceneBounds = bounds;
    orbitCentre = Centre(bounds);
    position = orbitCentre - Vec3{0.0f, kResetDistance, 0.0f};
    yaw = 0.0f;
    pitch = 0.0f;
}

void OrbitCamera::FocusOn(const BoundingBox& box) {
    orbitCentre = IsEmpty(box) ? Centre(sceneBounds) : Centre(box);
}

void OrbitCamera::PresetView(float newYaw, Vec3 direction) {
    const float d = Distance();
    // At the orbit centre itself there is no distance to keep: nothing changes.
    if (d == 0.0f)
        return;
    position = orbitCentre + direction * d;
    yaw = newYaw;
    pitch = 0.0f;
}

void OrbitCamera::ViewFront() {
    PresetView(0.0f, {0.0f, -1.0f, 0.0f});
}
void OrbitCamera::ViewBack() {
    PresetView(3.1415927f, {0.0f, 1.0f, 0.0f});
}
void OrbitCamera::ViewLeft() {
    PresetView(1.5707964f, {1.0f, 0.0f, 0.0f});
}
void OrbitCamera::ViewRight() {
    PresetView(-1.5707964f, {-1.0f, 0.0f, 0.0f});
}

Matrix34 OrbitCamera::CameraTransform() const {
    const float cy = std::cos(yaw), sy = std::sin(yaw);
    const float cp = std::cos(pitch), sp = std::sin(pitch);
    Matrix34 m;
    m.xAxis = {cy, sy, 0.0f};
    m.yAxis = {sy * sp, -cy * sp, cp};
    m.zAxis = {sy * cp, -cy * cp, -sp};
    m.translation = position;
    return m;
}

void OrbitCamera::StartDrag(DragMode mode, int x, int y, bool clearMoved) {
    dragMode = mode;
    dragStartX = x;
    dragStartY = y;
    startPosition = position;
    if (mode == DragRotate) {
        startYaw = yaw;
        startPitch = pitch;
    }
    if (clearMoved)
        moved = false;
}

void OrbitCamera::ZoomTo(Vec3 from, float exponent) {
    const float d0 = Length(from - orbitCentre);
    if (d0 == 0.0f)
        return;
    float d = std::exp2(std::log2(d0) + exponent);
    if (d > kMaxDistance)
        d = kMaxDistance;
    position = orbitCentre + (from - orbitCentre) * (d / d0);
}

void OrbitCamera::DragTo(int x, int y) {
    if (dragMode == DragNone)
        return;
    const int dx = x - dragStartX;
    const int dy = y - dragStartY;
    if (dx * dx + dy * dy > 4)
        moved = true;
    switch (dragMode) {
    case DragPan: {
        const float s = 0.001f * Distance();
        const Matrix34 camera = CameraTransform();
        position = startPosition - camera.xAxis * (static_cast<float>(dx) * s) +
                   camera.yAxis * (static_cast<float>(dy) * s);
        break;
    }
    case DragRotate: {
        const float a = -static_cast<float>(dx) * kTurnPerPixel;
        const Vec3 p1 = Turn(startPosition, orbitCentre, {0.0f, 0.0f, 1.0f}, a);
        yaw = startYaw + a;
        position = p1;
        float q = startPitch - static_cast<float>(dy) * kTurnPerPixel;
        if (q < -kPitchLimit)
            q = -kPitchLimit;
        else if (q > kPitchLimit)
            q = kPitchLimit;
        const float dp = q - startPitch;
        const Vec3 right = Normalize(CameraTransform().xAxis);
        position = Turn(p1, orbitCentre, right, dp);
        pitch = q;
        break;
    }
    case DragZoom:
        ZoomTo(startPosition, static_cast<float>(dy) * 0.00625f);
        break;
    case DragNone:
        break;
    }
}

void OrbitCamera::Wheel(int amount) {
    ZoomTo(position, -static_cast<float>(amount) / 960.0f);
}

} // namespace torsanel
