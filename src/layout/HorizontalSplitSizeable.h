#pragma once

#include "layout/SplitSizeable.h"

namespace torsanel {

// Puts two items side by side with a draggable bar between them; the first item (on the left) gets the
// ratio of the width minus the bar.
class HorizontalSplitSizeable : public SplitSizeable {
  public:
    // parent: the window in whose client area the split lies. A bar width of 0 makes no bar.
    HorizontalSplitSizeable(QWidget* parent, ISizeable* first, ISizeable* second, int barWidth, float ratio)
        : SplitSizeable(parent, Qt::Horizontal, first, second, barWidth, ratio) {}
};

} // namespace torsanel
