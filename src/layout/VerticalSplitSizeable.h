#pragma once

#include "layout/HWndSizeable.h"
#include "layout/ISizeable.h"

#include <QPointer>

#include <memory>

class QPoint;
class QWidget;

namespace torsanel {

class SplitterBar;

// Stacks two items with a draggable bar between them; the first item (on top) gets the ratio of the
// height minus the bar. Only a drag of the bar changes the ratio.
class VerticalSplitSizeable : public ISizeable {
  public:
    // parent: the window in whose client area the split lies. A bar width of 0 makes no bar.
    VerticalSplitSizeable(QWidget* parent, ISizeable* first, ISizeable* second, int barWidth, float ratio);
    ~VerticalSplitSizeable() override;

    void SetRect(const LayoutRect& r) override;

    float GetRatio() const { return ratio_; }

  private:
    void DragBarTo(QPoint pointer);

    QPointer<SplitterBar> barWindow_;
    ISizeable* first_;
    std::unique_ptr<HWndSizeable> barItem_;
    ISizeable* second_;
    int barWidth_;
    // Share of the height minus the bar that the first item gets, 0 to 1.
    float ratio_;
};

} // namespace torsanel
