#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace torsanel::test {

// Moves the pointer over widget to point with no button held, as one event delivered at once. A
// plain QTest::mouseMove without buttons moves the display's real cursor instead, whose events come
// late and meet those of other programs on the same display.
inline void Hover(QWidget* widget, QPoint point) {
    const QPointF local(point);
    QMouseEvent event(QEvent::MouseMove, local, widget->mapToGlobal(local), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Tells widget that the pointer has left it, as the window system does when the pointer moves off it
// (moves of the real cursor arrive late, see above).
inline void Leave(QWidget* widget) {
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(widget, &event);
}

} // namespace torsanel::test
