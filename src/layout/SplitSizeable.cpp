#include "layout/SplitSizeable.h"

#include "layout/FlushLayout.h"
#include "layout/ISplitObserver.h"
#include "layout/SplitterBar.h"

#include <algorithm>
#include <cmath>

namespace torsanel {

namespace {
// Far beyond any screen, far within an int.
constexpr float kMaxSize = 1.0e8f;
} // namespace

SplitSizeable::SplitSizeable(QWidget* parent, Qt::Orientation orientation, ISizeable* first,
                             ISizeable* second, int barWidth, float ratio)
    : orientation_(orientation), first_(first), second_(second), barWidth_(barWidth), ratio_(ratio) {
    if (barWidth == 0)
        return;
    barWindow_ = new SplitterBar(parent, orientation, [this](QPoint pointer) { DragBarTo(pointer); });
    barItem_ = std::make_unique<HWndSizeable>(barWindow_);
}

// The bar calls back into this split, so it must not outlive it.
SplitSizeable::~SplitSizeable() {
    delete barWindow_;
}

LayoutRect SplitSizeable::Part(const LayoutRect& r, int from, int to) const {
    if (orientation_ == Qt::Horizontal)
        return {from, r.top, to, r.bottom};
    return {r.left, from, r.right, to};
}

void SplitSizeable::SetRect(const LayoutRect& r) {
    rect = r;
    const int start = orientation_ == Qt::Horizontal ? r.left : r.top;
    const int end = orientation_ == Qt::Horizontal ? r.right : r.bottom;
    // Ratios are not clamped (callers may set any), but the size must stay a valid int: a ratio far
    // outside 0..1, or not a number, would make the conversion undefined.
    const float share = static_cast<float>(end - start - barWidth_) * ratio_;
    const int firstSize = std::isfinite(share) ? static_cast<int>(std::clamp(share, -kMaxSize, kMaxSize)) : 0;
    first_->SetRect(Part(r, start, start + firstSize));
    second_->SetRect(Part(r, start + firstSize + barWidth_, end));
    if (barItem_)
        barItem_->SetRect(Part(r, start + firstSize, start + firstSize + barWidth_));
}

void SplitSizeable::SetRatio(float ratio) {
    ratio_ = ratio;
    if (observer_)
        observer_->OnSplitChanged(this, ratio);
    SetRect(rect);
}

void SplitSizeable::DragBarTo(QPoint pointer) {
    const bool sideBySide = orientation_ == Qt::Horizontal;
    const int start = sideBySide ? rect.left : rect.top;
    const int extent = (sideBySide ? rect.right : rect.bottom) - start - barWidth_;
    if (extent == 0)
        return;
    // The bar's centre follows the pointer.
    const int position = (sideBySide ? pointer.x() : pointer.y()) - barWidth_ / 2 - start;
    SetRatio(std::clamp(static_cast<float>(position) / static_cast<float>(extent), 0.0f, 1.0f));
    FlushLayout();
    UpdateMovedWindows();
}

} // namespace torsanel
