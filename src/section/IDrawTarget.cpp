#include "section/IDrawTarget.h"

#include <cmath>

namespace torsanel {

namespace {

// Far beyond any target, yet its squares and their sums still fit the hit test's 64-bit arithmetic;
// keeps the conversion to an integer defined for any coordinate.
constexpr float kPixelLimit = 1073741824.0f;

std::int32_t ToPixelCoordinate(float value) {
    if (!(value > -kPixelLimit))
        return static_cast<std::int32_t>(-kPixelLimit);
    if (!(value < kPixelLimit))
        return static_cast<std::int32_t>(kPixelLimit);
    return static_cast<std::int32_t>(value); // truncates toward zero
}

} // namespace

PixelPoint IDrawTarget::ToPixel(PlanePoint p) const {
    return {ToPixelCoordinate(p.s * scale + static_cast<float>(width >> 1)),
            ToPixelCoordinate(static_cast<float>(height >> 1) - p.t * scale)};
}

void IDrawTarget::DrawLine(PlanePoint a, PlanePoint b) {
    DrawPixelLine(ToPixel(a), ToPixel(b));
}

} // namespace torsanel
