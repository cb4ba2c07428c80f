/*
 * Keeps the rectangle it is given and hands its child the same size at (0, 0).
 */
#include "layout/TranslateToOriginSizer.h"

namespace torsanel {

TranslateToOriginSizer::TranslateToOriginSizer(ISizeable* child) : child_(child) {}

void TranslateToOriginSizer::SetRect(const LayoutRect& r) {
    rect = r;
    child_->SetRect({0, 0, r.right - r.left, r.bottom - r.top});
}

} // namespace torsanel
