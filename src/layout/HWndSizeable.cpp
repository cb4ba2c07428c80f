/*
 * Records the rectangle and queues the widget's move. Nothing moves until FlushLayout runs.
 */
#include "layout/HWndSizeable.h"

#include "layout/FlushLayout.h"

#include <QWidget>

namespace torsanel {

HWndSizeable::HWndSizeable(QWidget* window) : window_(window) {}

void HWndSizeable::SetRect(const LayoutRect& r) {
    rect = r;
    QueueWindowMove(window_, r);
}

} // namespace torsanel
