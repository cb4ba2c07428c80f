/*
 * Wraps a paint callback in a child widget that lets clicks through, takes no focus and has a
 * see-through background, and keeps whether its last paint drew anything.
 */
#include "panes/view3d/LabelOverlay.h"

#include <QPainter>

namespace torsanel {

LabelOverlay::LabelOverlay(QWidget* view, std::function<bool(QPainter&)> paint)
    : QWidget(view), paint_(std::move(paint)) {
    setObjectName(QStringLiteral("LabelOverlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    // Without a translucent background the overlay would cover the OpenGL frame beneath it.
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
}

void LabelOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawn_ = paint_(painter);
}

} // namespace torsanel
