#include "app/CenterOnMonitor.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>

#include <algorithm>
#include <cstdint>

namespace torsanel {

namespace {

std::int64_t OverlapArea(const QRect& a, const QRect& b) {
    const QRect overlap = a.intersected(b);
    return overlap.isEmpty() ? 0 : std::int64_t{overlap.width()} * overlap.height();
}

// Squared distance between two rectangles; 0 when they touch or overlap.
std::int64_t Distance(const QRect& a, const QRect& b) {
    const std::int64_t dx = std::max({0, b.x() - (a.x() + a.width()), a.x() - (b.x() + b.width())});
    const std::int64_t dy = std::max({0, b.y() - (a.y() + a.height()), a.y() - (b.y() + b.height())});
    return dx * dx + dy * dy;
}

// The screen sharing the largest area with r, else the closest one.
QScreen* NearestScreen(const QRect& r) {
    QScreen* best = QGuiApplication::primaryScreen();
    std::int64_t bestOverlap = 0;
    std::int64_t bestDistance = -1;
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->geometry();
        const std::int64_t overlap = OverlapArea(r, area);
        const std::int64_t distance = Distance(r, area);
        if (overlap > bestOverlap ||
            (bestOverlap == 0 && overlap == 0 && (bestDistance < 0 || distance < bestDistance))) {
            best = screen;
            bestOverlap = overlap;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace

void CenterOnMonitor(QRect& r) {
    const QScreen* screen = NearestScreen(r);
    if (!screen)
        return;
    const QRect m = screen->geometry();
    // Integer division truncates toward zero, also when the rectangle is larger than the screen.
    r.moveTo(m.left() + (m.width() - r.width()) / 2, m.top() + (m.height() - r.height()) / 2);
}

} // namespace torsanel
