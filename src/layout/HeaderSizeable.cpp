/*
 * Builds the band and the body from two placements. Example: (0, 0, 200, 100) with height 30 gives
 * top (0, 0, 200, 30) and body (0, 30, 200, 100). The body is anchored at the bottom and is 30
 * pixels shorter.
 */
#include "layout/HeaderSizeable.h"

namespace torsanel {

HeaderSizeable::HeaderSizeable(ISizeable* top, ISizeable* body, int height)
    : top_(top, {.sizePixelsY = static_cast<float>(height), .sizeFractionX = 1}),
      body_(body, {.positionFractionY = 1,
                   .alignmentFractionY = 1,
                   .sizePixelsY = -static_cast<float>(height),
                   .sizeFractionX = 1,
                   .sizeFractionY = 1}) {
    Add(&top_);
    Add(&body_);
}

} // namespace torsanel
