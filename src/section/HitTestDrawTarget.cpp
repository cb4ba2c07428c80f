#include "section/HitTestDrawTarget.h"

#include "section/PixelLoops.h"

#include <algorithm>

namespace torsanel {

namespace {

// 128-bit integers: the squares and sums of the hit test are exact there.
__extension__ using Wide = __int128;

// The mapping from the plane holds pixel coordinates within this bound; ends given beyond it are held
// here too. Within it, every product below fits 128 bits (the largest, the squared dot product, is at
// most (2^63)^2 = 2^126).
constexpr std::int64_t kCoordinateLimit = std::int64_t{1} << 30;

std::int64_t Held(std::int32_t value) {
    return std::clamp<std::int64_t>(value, -kCoordinateLimit, kCoordinateLimit);
}

} // namespace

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
    // At the largest zooms the ends lie a billion pixels out: differences need 32 bits and more, and
    // their squares and sums more than 64, so everything is computed exactly in 128 bits.
    const Wide ax = Held(a.x), ay = Held(a.y);
    const Wide dx = Held(b.x) - ax;
    const Wide dy = Held(b.y) - ay;
    if (dx == 0 && dy == 0)
        return;
    const Wide ex = Held(testPoint_.x) - ax;
    const Wide ey = Held(testPoint_.y) - ay;
    const Wide dot = ey * dy + ex * dx;
    if (dot < 0)
        return; // before a
    const Wide length2 = dy * dy + dx * dx;
    if (dot > length2)
        return; // beyond b
    // The squared distance from the line: the squared distance from a minus the squared projection
    // (dot / length2) * dot, truncated toward zero.
    const Wide distance2 = ex * ex - dot * dot / length2 + ey * ey;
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
