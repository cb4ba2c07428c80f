#include "section/HitTestDrawTarget.h"

#include "section/PixelLoops.h"

namespace torsanel {

HitTestDrawTarget::HitTestDrawTarget(std::int32_t targetWidth, std::int32_t targetHeight,
                                     PixelPoint testPoint, std::int32_t tolerance)
    : IDrawTarget(targetWidth, targetHeight),
      toleranceSquared_(static_cast<std::int64_t>(tolerance) * tolerance), testPoint_(testPoint) {}

void HitTestDrawTarget::DrawPixelLine(PixelPoint a, PixelPoint b) {
    if (!currentNode_)
        return;
    // Lines wholly beyond one border cannot be seen, so they cannot be pointed at.
    if ((a.x < 0 && b.x < 0) || (a.y < 0 && b.y < 0) || (a.x >= width && b.x >= width) ||
        (a.y >= height && b.y >= height))
        return;
    // 64-bit: at high zoom pixel coordinates run into the millions and their squares beyond 32 bits.
    const std::int64_t dx = std::int64_t{b.x} - a.x;
    const std::int64_t dy = std::int64_t{b.y} - a.y;
    if (dx == 0 && dy == 0)
        return;
    const std::int64_t ex = std::int64_t{testPoint_.x} - a.x;
    const std::int64_t ey = std::int64_t{testPoint_.y} - a.y;
    const std::int64_t dot = ey * dy + ex * dx;
    if (dot < 0)
        return; // before a
    const std::int64_t length2 = dy * dy + dx * dx;
    if (dot > length2)
        return; // beyond b
    // The squared distance from the line: the squared distance from a minus the squared projection.
    const double projection =
        static_cast<double>(dot) / static_cast<double>(length2) * static_cast<double>(dot);
    const std::int64_t distance2 = ex * ex - static_cast<std::int64_t>(projection) + ey * ey;
    if (distance2 <= toleranceSquared_) {
        hits_.push_back(currentNode_);
        currentNode_ = nullptr;
    }
}

void HitTestDrawTarget::FillPixelLoops(const PixelLoops& loops) {
    if (announcedNode_ && InsideEvenOdd(loops, testPoint_))
        filledNode_ = announcedNode_;
}

} // namespace torsanel
