#include "layout/GenericSizeable.h"

namespace torsanel {

GenericSizeable::GenericSizeable(ISizeable* child, float positionFractionX, float positionFractionY,
                                 float positionShiftX, float positionShiftY, float alignmentFractionX,
                                 float alignmentFractionY, float sizePixelsX, float sizePixelsY,
                                 float sizeFractionX, float sizeFractionY)
    : child_(child), positionFractionX_(positionFractionX), positionFractionY_(positionFractionY),
      positionShiftX_(positionShiftX), positionShiftY_(positionShiftY),
      alignmentFractionX_(alignmentFractionX), alignmentFractionY_(alignmentFractionY),
      sizePixelsX_(sizePixelsX), sizePixelsY_(sizePixelsY), sizeFractionX_(sizeFractionX),
      sizeFractionY_(sizeFractionY) {}

void GenericSizeable::SetRect(const LayoutRect& r) {
    rect = r;
    const float width = static_cast<float>(r.right - r.left);
    const float height = static_cast<float>(r.bottom - r.top);

    const float w = width * sizeFractionX_ + sizePixelsX_;
    const float h = height * sizeFractionY_ + sizePixelsY_;
    const float px = width * positionFractionX_ + static_cast<float>(r.left) + positionShiftX_;
    const float py = height * positionFractionY_ + static_cast<float>(r.top) + positionShiftY_;
    const float x0 = px - w * alignmentFractionX_;
    const float y0 = py - h * alignmentFractionY_;
    const float x1 = x0 + w;
    const float y1 = y0 + h;

    // Truncation toward zero, not rounding: 10.9 gives 10 and -10.9 gives -10.
    child_->SetRect({static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1), static_cast<int>(y1)});
}

} // namespace torsanel
