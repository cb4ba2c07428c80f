#pragma once

#include "layout/ISizeable.h"

namespace torsanel {

// Where a child sits in its parent rectangle (see GenericSizeable).
struct Placement {
    float positionFractionX = 0.0f;
    float positionFractionY = 0.0f;
    float positionShiftX = 0.0f;
    float positionShiftY = 0.0f;
    float alignmentFractionX = 0.0f;
    float alignmentFractionY = 0.0f;
    float sizePixelsX = 0.0f;
    float sizePixelsY = 0.0f;
    float sizeFractionX = 0.0f;
    float sizeFractionY = 0.0f;
};

// Places its child by fractions of the parent rectangle plus pixel offsets:
//   size   = parent size x size fraction + size pixels
//   anchor = parent origin + parent size x position fraction + position shift
//   child origin = anchor - size x alignment fraction (0 left/top, 0.5 centre, 1 right/bottom).
// The arithmetic is single precision and the corners are truncated toward zero, so that the same
// parameters give the same pixels everywhere.
class GenericSizeable : public ISizeable {
  public:
    GenericSizeable(ISizeable* child, const Placement& placement) : child_(child), placement_(placement) {}

    void SetRect(const LayoutRect& r) override;

  private:
    ISizeable* child_;
    Placement placement_;
};

} // namespace torsanel
