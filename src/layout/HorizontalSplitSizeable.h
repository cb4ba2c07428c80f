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

// Puts two items side by side with a draggable bar between them. The first item gets the ratio of
// the width minus the bar; at ratio 1 the second item is hidden, at ratio 0 the first, while the bar
// stays so that the user can drag it back.
class HorizontalSplitSizeable : public ISizeable {
  public:
    // parent: the window in whose client area the split lies. A bar width of 0 makes no bar.
    HorizontalSplitSizeable(QWidget* parent, ISizeable* first, ISizeable* second, int barWidth, float ratio);
    ~HorizontalSplitSizeable() override;

    void SetRect(const LayoutRect& r) override;

    // Tells the observer, then lays out again; the caller runs FlushLayout. No clamping here.
    void SetRatio(float ratio);
    float GetRatio() const { return ratio_; }
    void SetObserver(ISplitObserver* observer) { observer_ = observer; }

  private:
    void DragBarTo(QPoint pointer);

    QPointer<SplitterBar> barWindow_;
    ISizeable* first_;
    std::unique_ptr<HWndSizeable> barItem_;
    ISizeable* second_;
    ISplitObserver* observer_ = nullptr;
    int barWidth_;
    // Share of the width minus the bar that the first item gets, 0 to 1.
    float ratio_;
};

} // namespace torsanel
