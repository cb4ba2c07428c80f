#pragma once

#include "layout/ISizeable.h"

namespace torsanel {

// Hands its child the same rectangle moved to (0, 0). Used for windows inside a window that the
// tree itself places: the tree works in the main window's coordinates, they need their parent's.
class TranslateToOriginSizer : public ISizeable {
  public:
    explicit TranslateToOriginSizer(ISizeable* child);

    void SetRect(const LayoutRect& r) override;

  private:
    ISizeable* child_;
};

} // namespace torsanel
