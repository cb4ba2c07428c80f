#pragma once

#include "layout/HWndSizeable.h"
#include "layout/ISizeable.h"

#include <QPointer>

#include <memory>

class QPoint;
class QWidget;

namespace torsanel {

class ISplitObserver;
class SplitterBar;

// Two items with a draggable bar between them, along one axis. Qt::Horizontal puts them side by side,
// Qt::Vertical stacks them. The first item (left or top) gets the ratio of the extent minus the bar; at
// ratio 1 the second item is hidden, at ratio 0 the first, while the bar stays so that the user can
// drag it back. HorizontalSplitSizeable and VerticalSplitSizeable name the two axes.
class SplitSizeable : public ISizeable {
  public:
    // parent: the window in whose client area the split lies. A bar width of 0 makes no bar.
    SplitSizeable(QWidget* parent, Qt::Orientation orientation, ISizeable* first, ISizeable* second,
                  int barWidth, float ratio);
    ~SplitSizeable() override;

    void SetRect(const LayoutRect& r) override;

    // Tells the observer, then lays out again; the caller runs FlushLayout. No clamping here.
    void SetRatio(float ratio);
    float GetRatio() const { return ratio_; }
    void SetObserver(ISplitObserver* observer) { observer_ = observer; }

  private:
    // The part of r from from to to along the split's axis, across the whole of r the other way.
    LayoutRect Part(const LayoutRect& r, int from, int to) const;
    void DragBarTo(QPoint pointer);

    Qt::Orientation orientation_;
    QPointer<SplitterBar> barWindow_;
    ISizeable* first_;
    std::unique_ptr<HWndSizeable> barItem_;
    ISizeable* second_;
    ISplitObserver* observer_ = nullptr;
    int barWidth_;
    // Share of the extent minus the bar that the first item gets, 0 to 1.
    float ratio_;
};

} // namespace torsanel
