/*
 * Builds a Catmull-Rom path through control points and samples it evenly by arc length. The
 * constructor evaluates the spline densely, 48 points per segment, and records the running
 * distance. Sample walks those distances to place points by length rather than by parameter.
 */
#include "Curve.h"

#include <algorithm>
#include <cmath>

namespace torsanel::sample {

namespace {
constexpr int kDensePerSegment = 48;
}

Curve::Curve(std::vector<Vec3> points) : control_(std::move(points)) {
    const int segments = static_cast<int>(control_.size()) - 1;
    const int dense = segments * kDensePerSegment;
    for (int i = 0; i <= dense; ++i) {
        dense_.push_back(Evaluate(static_cast<float>(i) / static_cast<float>(dense)));
        distance_.push_back(i == 0 ? 0.0f : distance_.back() + torsanel::Length(dense_[i] - dense_[i - 1]));
    }
    length_ = distance_.back();
}

Vec3 Curve::Evaluate(float t) const {
    const int segments = static_cast<int>(control_.size()) - 1;
    // t spans the whole path, and i is clamped so that t = 1 lands at s = 1 on the last segment.
    // With three control points and t = 0.75: x = 1.5, i = 1, s = 0.5.
    const float x = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(segments);
    const int i = std::min(static_cast<int>(x), segments - 1);
    const float s = x - static_cast<float>(i);
    // The ends are extended by mirroring their neighbours, so the path starts and ends straight.
    const Vec3 p1 = control_[i], p2 = control_[i + 1];
    const Vec3 p0 = i > 0 ? control_[i - 1] : p1 * 2.0f - p2;
    const Vec3 p3 = i + 2 <= segments ? control_[i + 2] : p2 * 2.0f - p1;
    const float s2 = s * s, s3 = s2 * s;
    return (p1 * 2.0f + (p2 - p0) * s + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * s2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * s3) *
           0.5f;
}

void Curve::Sample(int n, std::vector<Vec3>& points, std::vector<Vec3>& tangents) const {
    points.clear();
    tangents.clear();
    std::size_t k = 0;
    for (int i = 0; i <= n; ++i) {
        const float want = length_ * static_cast<float>(i) / static_cast<float>(n);
        // k only moves forward, because the wanted distances increase. It stops at the last dense
        // pair, so k + 1 stays in range.
        while (k + 2 < distance_.size() && distance_[k + 1] < want)
            ++k;
        const float span = distance_[k + 1] - distance_[k];
        const float f = span > 0.0f ? std::clamp((want - distance_[k]) / span, 0.0f, 1.0f) : 0.0f;
        points.push_back(dense_[k] + (dense_[k + 1] - dense_[k]) * f);
        const Vec3 step = dense_[k + 1] - dense_[k];
        // A zero-length step keeps the previous tangent, or +z for the first point.
        tangents.push_back(torsanel::Length(step) > 0.0f ? Normalize(step)
                           : tangents.empty()            ? Vec3{0, 0, 1}
                                                         : tangents.back());
    }
}

} // namespace torsanel::sample
