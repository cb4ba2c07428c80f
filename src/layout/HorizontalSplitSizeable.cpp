/*
 * Divides a rectangle's width between two items and an optional SplitterBar. SetRect places the
 * first item, the bar and the second item from the ratio. SetRatio stores a new ratio, tells the
 * observer and lays out again. A bar drag turns the pointer position into a ratio and shows the
 * result at once.
 */
#include "layout/HorizontalSplitSizeable.h"

#include "layout/FlushLayout.h"
#include "layout/ISplitObserver.h"
#include "layout/SplitterBar.h"

#include <algorithm>

namespace torsanel {

HorizontalSplitSizeable::HorizontalSplitSizeable(QWidget* parent, ISizeable* first, ISizeable* second,
                                                 int barWidth, float ratio)
    : first_(first), second_(second), barWidth_(barWidth), ratio_(ratio) {
    // With no bar width there is nothing to drag, so neither a bar widget nor its item is made.
    if (barWidth == 0)
        return;
    barWindow_ = new SplitterBar(parent, Qt::Horizontal, [this](QPoint pointer) { DragBarTo(pointer); });
    barItem_ = std::make_unique<HWndSizeable>(barWindow_);
}

// The bar calls back into this split, so it must not outlive it.
HorizontalSplitSizeable::~HorizontalSplitSizeable() {
    delete barWindow_;
}

void HorizontalSplitSizeable::SetRect(const LayoutRect& r) {
    rect = r;
    // Example: left 0, right 410, bar 10, ratio 0.5 gives w1 = 200, so the first item gets 0..200,
    // the bar 200..210 and the second item 210..410.
    const int w1 = static_cast<int>(static_cast<float>(r.right - r.left - barWidth_) * ratio_);
    first_->SetRect({r.left, r.top, r.left + w1, r.bottom});
    second_->SetRect({r.left + w1 + barWidth_, r.top, r.right, r.bottom});
    if (barItem_)
        barItem_->SetRect({r.left + w1, r.top, r.left + w1 + barWidth_, r.bottom});
}

void HorizontalSplitSizeable::SetRatio(float ratio) {
    ratio_ = ratio;
    if (observer_)
        observer_->OnSplitChanged(this, ratio);
    SetRect(rect);
}

void HorizontalSplitSizeable::DragBarTo(QPoint pointer) {
    const int extent = rect.right - rect.left - barWidth_;
    // A rectangle exactly as wide as the bar would make the division below divide by zero.
    if (extent == 0)
        return;
    // The bar's centre follows the pointer.
    const int position = pointer.x() - barWidth_ / 2 - rect.left;
    // Example: left 0, width 410, bar 10, pointer x 305 gives position 300, extent 400 and ratio
    // 0.75. The clamp holds a drag past either end at 0 or 1.
    SetRatio(std::clamp(static_cast<float>(position) / static_cast<float>(extent), 0.0f, 1.0f));
    // The drag applies and repaints the moves itself, so the panes follow the pointer.
    FlushLayout();
    UpdateMovedWindows();
}

} // namespace torsanel
