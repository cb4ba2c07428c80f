#pragma once

#include "layout/GenericSizeable.h"
#include "layout/GroupSizeable.h"

namespace torsanel {

// A band of fixed height across the top of the rectangle and a body below it: the top item gets
// (left, top, right, top + height), the body (left, top + height, right, bottom).
class HeaderSizeable : public GroupSizeable {
  public:
    HeaderSizeable(ISizeable* top, ISizeable* body, int height);

  private:
    GenericSizeable top_;
    GenericSizeable body_;
};

} // namespace torsanel
