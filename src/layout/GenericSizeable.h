#pragma once

#include "layout/ISizeable.h"

namespace torsanel {

// Places its child by fractions of the parent rectangle plus pixel offsets:
//   size   = parent size x size fraction + size pixels
//   anchor = parent origin + parent size x position fraction + position shift
//   child origin = anchor - size x alignment fraction (0 left/top, 0.5 centre, 1 right/bottom).
// The arithmetic is single precision and the corners are truncated toward zero, so that the same
// parameters give the same pixels everywhere.
class GenericSizeable : public ISizeable {
  public:
    GenericSizeable(ISizeable* child, float positionFractionX, float positionFractionY, float positionShiftX,
                    float positionShiftY, float alignmentFractionX, float alignmentFractionY,
                    float sizePixelsX, float sizePixelsY, float sizeFractionX, float sizeFractionY);

    void SetRect(const LayoutRect& r) override;

  private:
    ISizeable* child_;
    float positionFractionX_;
    float positionFractionY_;
    float positionShiftX_;
    float positionShiftY_;
    float alignmentFractionX_;
    float alignmentFractionY_;
    float sizePixelsX_;
    float sizePixelsY_;
    float sizeFractionX_;
    float sizeFractionY_;
};

} // namespace torsanel
