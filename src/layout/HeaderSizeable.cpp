#include "layout/HeaderSizeable.h"

namespace torsanel {

HeaderSizeable::HeaderSizeable(ISizeable* top, ISizeable* body, int height)
    : top_(top, 0, 0, 0, 0, 0, 0, 0, static_cast<float>(height), 1, 0),
      body_(body, 0, 1, 0, 0, 0, 1, 0, -static_cast<float>(height), 1, 1) {
    Add(&top_);
    Add(&body_);
}

} // namespace torsanel
