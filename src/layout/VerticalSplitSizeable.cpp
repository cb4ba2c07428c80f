/*
 * Lays out a top item, a bar and a bottom item down a rectangle, and moves the split when the bar
 * is dragged, laying out again and applying it at once.
 */
#include "layout/VerticalSplitSizeable.h"

#include "layout/FlushLayout.h"
#include "layout/SplitterBar.h"

#include <algorithm>

namespace torsanel {

VerticalSplitSizeable::VerticalSplitSizeable(QWidget* parent, ISizeable* first, ISizeable* second,
                                             int barWidth, float ratio)
    : first_(first), second_(second), barWidth_(barWidth), ratio_(ratio) {
    if (barWidth == 0)
        return;
    barWindow_ = new SplitterBar(parent, Qt::Vertical, [this](QPoint pointer) { DragBarTo(pointer); });
    barItem_ = std::make_unique<HWndSizeable>(barWindow_);
}

// The bar calls back into this split, so it must not outlive it.
VerticalSplitSizeable::~VerticalSplitSizeable() {
    delete barWindow_;
}

void VerticalSplitSizeable::SetRect(const LayoutRect& r) {
    rect = r;
    // Height minus bar times ratio, truncated: height 210, bar 10 and ratio 0.5 give h1 = 100, so
    // the first item gets 0 to 100, the bar 100 to 110 and the second 110 to 210.
    const int h1 = static_cast<int>(static_cast<float>(r.bottom - r.top - barWidth_) * ratio_);
    first_->SetRect({r.left, r.top, r.right, r.top + h1});
    second_->SetRect({r.left, r.top + h1 + barWidth_, r.right, r.bottom});
    if (barItem_)
        barItem_->SetRect({r.left, r.top + h1, r.right, r.top + h1 + barWidth_});
}

void VerticalSplitSizeable::DragBarTo(QPoint pointer) {
    const int extent = rect.bottom - rect.top - barWidth_;
    // No room besides the bar: returns before dividing by zero.
    if (extent == 0)
        return;
    // The bar's centre follows the pointer.
    const int position = pointer.y() - barWidth_ / 2 - rect.top;
    ratio_ = std::clamp(static_cast<float>(position) / static_cast<float>(extent), 0.0f, 1.0f);
    SetRect(rect);
    FlushLayout();
    UpdateMovedWindows();
}

} // namespace torsanel
