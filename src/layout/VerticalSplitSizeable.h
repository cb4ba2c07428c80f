#pragma once

#include "layout/SplitSizeable.h"

namespace torsanel {

// Stacks two items with a draggable bar between them; the first item (on top) gets the ratio of the
// height minus the bar.
class VerticalSplitSizeable : public SplitSizeable {
  public:
    // parent: the window in whose client area the split lies. A bar width of 0 makes no bar.
    VerticalSplitSizeable(QWidget* parent, ISizeable* first, ISizeable* second, int barWidth, float ratio)
        : SplitSizeable(parent, Qt::Vertical, first, second, barWidth, ratio) {}
};

} // namespace torsanel
