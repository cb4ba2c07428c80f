#include "view3d/core/OrbitCamera.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace torsanel {

namespace {

bool IsFinite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// In double precision, so that no square overflows whatever the coordinates.
double DistanceBetween(Vec3 a, Vec3 b) {
    const double x = static_cast<double>(a.x) - static_cast<double>(b.x);
    const double y = static_cast<double>(a.y) - static_cast<double>(b.y);
    const double z = static_cast<double>(a.z) - static_cast<double>(b.z);
    return std::sqrt(x * x + y * y + z * z);
}

Vec3 Centre(const BoundingBox& b) {
    if (IsEmpty(b))
        return {};
    // Halves first: the sum of two large coordinates could overflow.
    const Vec3 centre = b.min * 0.5f + b.max * 0.5f;
    return IsFinite(centre) ? centre : Vec3{};
}

// p turned by angle about the line through centre along the unit axis (right-handed).
Vec3 Turn(Vec3 p, Vec3 centre, Vec3 axis, float angle) {
    const Vec3 r = p - centre;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return centre + r * c + Cross(axis, r) * s + axis * (Dot(axis, r) * (1.0f - c));
}

} // namespace

float OrbitCamera::Distance() const {
    return static_cast<float>(DistanceBetween(position, orbitCentre));
}

float OrbitCamera::Scale() const {
    if (IsEmpty(sceneBounds))
        return 1.0f;
    const auto d = [](float value) { return static_cast<double>(value); };
    double side =
        std::max({d(sceneBounds.max.x) - d(sceneBounds.min.x), d(sceneBounds.max.y) - d(sceneBounds.min.y),
                  d(sceneBounds.max.z) - d(sceneBounds.min.z)});
    // No smaller than the camera's coordinates can resolve there (a model of one point far out).
    for (const float c : {sceneBounds.min.x, sceneBounds.min.y, sceneBounds.min.z, sceneBounds.max.x,
                          sceneBounds.max.y, sceneBounds.max.z})
        side = std::max(side, std::abs(d(c)) * 1e-5);
    if (!(side > 0.0))
        return 1.0f;
    // Within what floats hold, even times the far plane.
    double scale = 1.0;
    if (side > d(kLargestUnscaled))
        scale = std::min(side / d(kLargestUnscaled), 1e30 / d(kFarPlane));
    else if (side < d(kSmallestUnscaled))
        scale = std::max(side / d(kSmallestUnscaled), 1e-30);
    return std::isfinite(scale) ? static_cast<float>(scale) : 1.0f;
}

float OrbitCamera::MinDistance() const {
    // The scene's extent and how far it lies from the origin (the rounding of the camera's coordinates
    // grows with that), at least one unit of the scene's scale.
    float size = Scale();
    if (!IsEmpty(sceneBounds)) {
        for (const auto& [low, high] : {std::pair{sceneBounds.min.x, sceneBounds.max.x},
                                        std::pair{sceneBounds.min.y, sceneBounds.max.y},
                                        std::pair{sceneBounds.min.z, sceneBounds.max.z}}) {
            size = std::max({size, high - low, std::abs(low), std::abs(high)});
        }
    }
    if (!std::isfinite(size))
        return MaxDistance();
    return std::min(size / 1024.0f, MaxDistance());
}

bool OrbitCamera::Store(Vec3 newPosition, float newYaw, float newPitch) {
    if (!IsFinite(newPosition) || !std::isfinite(newYaw) || !std::isfinite(newPitch))
        return false;
    position = newPosition;
    yaw = newYaw;
    pitch = newPitch;
    return true;
}

void OrbitCamera::ResetView(const BoundingBox& bounds) {
    sceneBounds = bounds;
    orbitCentre = Centre(bounds);
    if (!Store(orbitCentre + model_frame::kFront * ResetDistance(), 0.0f, 0.0f))
        Store(model_frame::kFront * ResetDistance(), 0.0f, 0.0f);
}

void OrbitCamera::FocusOn(const BoundingBox& box) {
    orbitCentre = IsEmpty(box) ? Centre(sceneBounds) : Centre(box);
}

void OrbitCamera::PresetView(float newYaw, Vec3 direction) {
    const double d = DistanceBetween(position, orbitCentre);
    // At the orbit centre itself there is no distance to keep: nothing changes.
    if (d == 0.0)
        return;
    Store(orbitCentre + direction * static_cast<float>(d), newYaw, 0.0f);
}

void OrbitCamera::ViewFront() {
    PresetView(0.0f, model_frame::kFront);
}
void OrbitCamera::ViewBack() {
    PresetView(3.1415927f, model_frame::kBack);
}
void OrbitCamera::ViewLeft() {
    PresetView(1.5707964f, model_frame::kLeft);
}
void OrbitCamera::ViewRight() {
    PresetView(-1.5707964f, model_frame::kRight);
}

void OrbitCamera::ViewTop() {
    if (DistanceBetween(position, orbitCentre) > 0.0)
        Place(orbitCentre, Distance(), 0.0f, -kPitchLimit);
}

void OrbitCamera::ViewBottom() {
    if (DistanceBetween(position, orbitCentre) > 0.0)
        Place(orbitCentre, Distance(), 0.0f, kPitchLimit);
}

void OrbitCamera::Place(Vec3 centre, float distance, float newYaw, float newPitch) {
    if (!IsFinite(centre) || !std::isfinite(distance) || !(distance > 0.0f) || !std::isfinite(newYaw) ||
        !std::isfinite(newPitch))
        return;
    const float p = std::clamp(newPitch, -kPitchLimit, kPitchLimit);
    const float d = std::min(distance, MaxDistance());
    // The back axis of CameraTransform: from the centre toward the camera.
    const Vec3 back{std::sin(newYaw) * std::cos(p), -std::cos(newYaw) * std::cos(p), -std::sin(p)};
    if (Store(centre + back * d, newYaw, p))
        orbitCentre = centre;
}

void OrbitCamera::TurnBy(float yawStep, float pitchStep) {
    const Vec3 p1 = Turn(position, orbitCentre, model_frame::kUp, yawStep);
    const float newYaw = yaw + yawStep;
    const float q = std::clamp(pitch + pitchStep, -kPitchLimit, kPitchLimit);
    const Vec3 right{std::cos(newYaw), std::sin(newYaw), 0.0f};
    Store(Turn(p1, orbitCentre, Normalize(right), q - pitch), newYaw, q);
}

void OrbitCamera::Frame(const BoundingBox& box, const Lens& lens, float margin) {
    if (IsEmpty(box))
        return;
    const Vec3 centre = Centre(box);
    const Matrix34 axes = CameraTransform();
    // Half the view's opening at unit depth, shrunk so that the margin stays free.
    const double tanY = std::tan(static_cast<double>(lens.fieldOfViewDegrees) * 3.14159265358979 / 360.0) /
                        (1.0 + static_cast<double>(margin));
    const double tanX = tanY * static_cast<double>(lens.aspect);
    if (!(tanX > 0.0) || !(tanY > 0.0))
        return;
    // For each corner: its depth in front of the camera must hold its sideways and upward offsets, and
    // keep it beyond the near plane.
    double d = static_cast<double>(MinDistance());
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner{(i & 1) ? box.max.x : box.min.x, (i & 2) ? box.max.y : box.min.y,
                          (i & 4) ? box.max.z : box.min.z};
        const Vec3 r = corner - centre;
        const double x = std::abs(static_cast<double>(Dot(r, axes.xAxis)));
        const double y = std::abs(static_cast<double>(Dot(r, axes.yAxis)));
        const double z = static_cast<double>(Dot(r, axes.zAxis));
        d = std::max({d, z + x / tanX, z + y / tanY, z + static_cast<double>(lens.nearPlane)});
    }
    Place(centre, static_cast<float>(std::min(d, static_cast<double>(MaxDistance()))), yaw, pitch);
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
    startDistance = DistanceBetween(position, orbitCentre);
    if (mode == DragRotate) {
        startYaw = yaw;
        startPitch = pitch;
    }
    if (clearMoved)
        moved = false;
}

bool OrbitCamera::PlaceOnLine(Vec3 from, double d0, double d) {
    // The zooms never go beyond the greatest distance, and never below the least one unless the camera
    // already was closer.
    d = std::min(std::max(d, std::min(static_cast<double>(MinDistance()), d0)),
                 static_cast<double>(MaxDistance()));
    return Store(orbitCentre + (from - orbitCentre) * static_cast<float>(d / d0), yaw, pitch);
}

void OrbitCamera::DragTo(int x, int y) {
    if (dragMode == DragNone)
        return;
    // 64 bits: the pointer may be anywhere, and so its offset beyond 32 bits.
    const std::int64_t dx = std::int64_t{x} - dragStartX;
    const std::int64_t dy = std::int64_t{y} - dragStartY;
    if (std::abs(dx) > 2 || std::abs(dy) > 2 || dx * dx + dy * dy > 4)
        moved = true;
    if (dx == 0 && dy == 0) {
        // Back at the start point: the camera as it was, without rounding.
        if (dragMode == DragRotate)
            Store(startPosition, startYaw, startPitch);
        else
            Store(startPosition, yaw, pitch);
        return;
    }
    const double px = static_cast<double>(dx);
    const double py = static_cast<double>(dy);
    switch (dragMode) {
    case DragPan: {
        // The step per pixel was fixed when the drag began: taken from the moving camera, it would
        // compound over the moves.
        const double s = 0.001 * startDistance;
        const Matrix34 camera = CameraTransform();
        const auto offset = [&](float right, float up) {
            return (-px * static_cast<double>(right) + py * static_cast<double>(up)) * s;
        };
        double v[3] = {offset(camera.xAxis.x, camera.yAxis.x), offset(camera.xAxis.y, camera.yAxis.y),
                       offset(camera.xAxis.z, camera.yAxis.z)};
        // From the orbit centre to the start position.
        const double w[3] = {static_cast<double>(startPosition.x) - static_cast<double>(orbitCentre.x),
                             static_cast<double>(startPosition.y) - static_cast<double>(orbitCentre.y),
                             static_cast<double>(startPosition.z) - static_cast<double>(orbitCentre.z)};
        const double vv = v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
        const double wv = w[0] * v[0] + w[1] * v[1] + w[2] * v[2];
        const double ww = w[0] * w[0] + w[1] * w[1] + w[2] * w[2];
        const double limit = std::max(static_cast<double>(MaxPanDistance()), startDistance);
        if (ww + 2.0 * wv + vv > limit * limit) {
            // Stop where the line from the start position along v leaves the sphere of the limit.
            const double t = (-wv + std::sqrt(std::max(0.0, wv * wv - vv * (ww - limit * limit)))) / vv;
            for (double& c : v)
                c *= std::clamp(t, 0.0, 1.0);
        }
        Store(startPosition +
                  Vec3{static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])},
              yaw, pitch);
        break;
    }
    case DragRotate: {
        const float a = static_cast<float>(-px * static_cast<double>(kTurnPerPixel));
        const Vec3 p1 = Turn(startPosition, orbitCentre, model_frame::kUp, a);
        const float newYaw = startYaw + a;
        float q =
            static_cast<float>(static_cast<double>(startPitch) - py * static_cast<double>(kTurnPerPixel));
        if (q < -kPitchLimit)
            q = -kPitchLimit;
        else if (q > kPitchLimit)
            q = kPitchLimit;
        const float dp = q - startPitch;
        // The camera's right axis with the new yaw.
        const Vec3 right{std::cos(newYaw), std::sin(newYaw), 0.0f};
        Store(Turn(p1, orbitCentre, Normalize(right), dp), newYaw, q);
        break;
    }
    case DragZoom: {
        const double d0 = DistanceBetween(startPosition, orbitCentre);
        if (d0 > 0.0)
            PlaceOnLine(startPosition, d0, d0 * std::exp2(py * 0.00625));
        break;
    }
    case DragNone:
        break;
    }
}

void OrbitCamera::Wheel(int amount) {
    const double d0 = DistanceBetween(position, orbitCentre);
    // At the orbit centre there is no line to move along.
    if (!(d0 > 0.0) || !std::isfinite(d0))
        return;
    const bool aimHolds =
        wheelAim_.valid && wheelAim_.position == position && wheelAim_.centre == orbitCentre;
    double level = (aimHolds ? wheelAim_.level : std::log2(d0)) - static_cast<double>(amount) / 960.0;
    // Notches beyond the greatest distance are lost.
    level = std::min(level, std::log2(static_cast<double>(MaxDistance())));
    if (PlaceOnLine(position, d0, std::exp2(level)))
        wheelAim_ = {position, orbitCentre, level, true};
}

} // namespace torsanel
