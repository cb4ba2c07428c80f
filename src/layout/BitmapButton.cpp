#include "layout/BitmapButton.h"

#include "layout/ICallback.h"
#include "resources/BitmapPath.h"

#include <QMouseEvent>
#include <QPainter>

namespace torsanel {

BitmapButton::BitmapButton(QWidget* parent, const LayoutRect& r, int hoverId, int onId, int normalId,
                           ICallback* callback, std::uint32_t cookie)
    : QWidget(parent), normalBitmap_(BitmapPath(normalId)), onBitmap_(BitmapPath(onId)),
      hoverBitmap_(BitmapPath(hoverId)), callback_(callback), cookie_(cookie) {
    setGeometry(r.left, r.top, r.right - r.left, r.bottom - r.top);
    // Hover starts with a move over the button, also the first move after a release inside it.
    setMouseTracking(true);
    show();
}

void BitmapButton::SetChecked(bool on) {
    on_ = on;
    update();
}

void BitmapButton::paintEvent(QPaintEvent*) {
    const QPixmap& face = on_ ? onBitmap_ : hover_ ? hoverBitmap_ : pressed_ ? onBitmap_ : normalBitmap_;
    if (face.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, face);
}

void BitmapButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    pressed_ = true;
    hover_ = false;
    update();
}

void BitmapButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_)
        return;
    pressed_ = false;
    // Only a release inside counts: the user can cancel a press by dragging off the button.
    const QPointF p = event->position();
    if (p.x() >= 0 && p.x() < width() && p.y() >= 0 && p.y() < height())
        callback_->OnButtonClicked(this, cookie_);
    update();
}

void BitmapButton::mouseMoveEvent(QMouseEvent*) {
    if (pressed_ || hover_)
        return;
    hover_ = true;
    update();
}

void BitmapButton::leaveEvent(QEvent*) {
    if (!hover_)
        return;
    hover_ = false;
    update();
}

} // namespace torsanel
