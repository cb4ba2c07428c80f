/*
 * A thin widget drawn as one grey line that, while the left button is held on it, turns each mouse
 * move into a pointer position handed to onDrag; the owner decides what that position means.
 */
#include "layout/SplitterBar.h"

#include <QMouseEvent>
#include <QPainter>

#include <utility>

namespace torsanel {

SplitterBar::SplitterBar(QWidget* parent, Qt::Orientation orientation, std::function<void(QPoint)> onDrag)
    : QWidget(parent), orientation_(orientation), onDrag_(std::move(onDrag)) {
    setCursor(orientation == Qt::Horizontal ? Qt::SizeHorCursor : Qt::SizeVerCursor);
    setAutoFillBackground(true);
    // The first layout shows it.
    hide();
}

void SplitterBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Width 0 makes a cosmetic pen, one pixel wide whatever the scale.
    painter.setPen(QPen(QColor(192, 192, 192), 0));
    if (orientation_ == Qt::Horizontal) {
        // The line lies one pixel before the middle: a bar 6 pixels wide draws it at x = 2.
        const int x = width() / 2 - 1;
        painter.drawLine(x, 0, x, height() - 1);
    } else {
        const int y = height() / 2 - 1;
        painter.drawLine(0, y, width() - 1, y);
    }
}

void SplitterBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    dragging_ = true;
    update();
}

void SplitterBar::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    dragging_ = false;
    update();
}

void SplitterBar::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_)
        onDrag_(mapToParent(event->position().toPoint()));
}

} // namespace torsanel
