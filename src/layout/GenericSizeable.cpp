/*
 * Turns a Placement and the parent rectangle into the child's rectangle.
 */
#include "layout/GenericSizeable.h"

namespace torsanel {

void GenericSizeable::SetRect(const LayoutRect& r) {
    // The parent rectangle is kept for GetRect.
    rect = r;
    const float width = static_cast<float>(r.right - r.left);
    const float height = static_cast<float>(r.bottom - r.top);

    // Example: parent (10, 0, 210, 100) with sizeFractionX 0.5, positionFractionX 0.5 and
    // alignmentFractionX 0.5 gives w = 100, px = 110, x0 = 60 and x1 = 160.
    const Placement& p = placement_;
    const float w = width * p.sizeFractionX + p.sizePixelsX;
    const float h = height * p.sizeFractionY + p.sizePixelsY;
    const float px = width * p.positionFractionX + static_cast<float>(r.left) + p.positionShiftX;
    const float py = height * p.positionFractionY + static_cast<float>(r.top) + p.positionShiftY;
    const float x0 = px - w * p.alignmentFractionX;
    const float y0 = py - h * p.alignmentFractionY;
    const float x1 = x0 + w;
    const float y1 = y0 + h;

    // Truncation toward zero, not rounding: 10.9 gives 10 and -10.9 gives -10.
    child_->SetRect({static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1), static_cast<int>(y1)});
}

} // namespace torsanel
