#include "view3d/core/MotionDetail.h"

#include <algorithm>
#include <cmath>

namespace torsanel {

void MotionDetail::FrameDrawn(double seconds, float tolerance) {
    if (!(seconds >= 0.0) || !std::isfinite(seconds))
        return;
    if (tolerance <= 0.0f) {
        fullFrame_ = seconds;
        return;
    }
    // A mesh's triangles grow about as one over the tolerance allowed, and the frame's time with them:
    // move the tolerance by the ratio of time to budget, damped so that one odd frame does not swing it.
    const double ratio = std::clamp(seconds / budget_, 0.25, 4.0);
    const double next = static_cast<double>(tolerance) * std::pow(ratio, 0.7);
    tolerance_ = static_cast<float>(
        std::clamp(next, static_cast<double>(kMinTolerance), static_cast<double>(kMaxTolerance)));
}

float MotionDetail::MovingTolerance() const {
    // Small models, and any model before its first full frame was timed, move at full detail.
    if (fullFrame_ < 0.0 || fullFrame_ <= budget_)
        return 0.0f;
    return tolerance_;
}

} // namespace torsanel
