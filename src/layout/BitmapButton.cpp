#include "layout/BitmapButton.h"

#include "layout/ICallback.h"
#include "resources/BitmapPath.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPen>

namespace torsanel {

BitmapButton::BitmapButton(QWidget* parent, const LayoutRect& r, int hoverId, int onId, int normalId,
                           ICallback* callback, std::uint32_t cookie)
    : QAbstractButton(parent), normalBitmap_(normalId), onBitmap_(onId), hoverBitmap_(hoverId),
      callback_(callback), cookie_(cookie) {
    setGeometry(r.left, r.top, r.right - r.left, r.bottom - r.top);
    // Hover starts with a move over the button, also the first move after a release inside it.
    setMouseTracking(true);
    setFocusPolicy(Qt::TabFocus);
    // The mouse is handled below; this is the keyboard's click (Space) and a screen reader's press.
    connect(this, &QAbstractButton::clicked, this, [this] { callback_->OnButtonClicked(this, cookie_); });
    show();
}

void BitmapButton::SetChecked(bool on) {
    on_ = on;
    // A button that has been switched on or off is a toggle to a screen reader, and says which.
    setCheckable(true);
    setChecked(on);
    update();
}

bool BitmapButton::event(QEvent* event) {
    // The tool tip says what the button does: that is its name to a screen reader too.
    if (event->type() == QEvent::ToolTipChange)
        setAccessibleName(toolTip());
    return QAbstractButton::event(event);
}

void BitmapButton::nextCheckState() {
    // The owner decides whether a click switches the button on (SetChecked).
}

BitmapButton::Face::Face(int id) : plain(BitmapPath(id)), sharp(HighResolutionBitmap(id)) {}

const BitmapButton::Face& BitmapButton::CurrentFace() const {
    // isDown(): Space held while the button has the keys.
    return on_ ? onBitmap_ : hover_ ? hoverBitmap_ : pressed_ || isDown() ? onBitmap_ : normalBitmap_;
}

void BitmapButton::paintEvent(QPaintEvent*) {
    const Face& face = CurrentFace();
    if (face.plain.isNull())
        return;
    QPainter painter(this);
    PaintFace(painter, face);
    // Where the keys are, once they move by the keyboard (as Qt's own buttons show it): a dotted frame.
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1.0, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

void BitmapButton::PaintFace(QPainter& painter, const Face& face) const {
    // Where a logical pixel is more than one device pixel, the larger drawing, scaled down smoothly
    // for ratios between 1 and 2, keeps the lines sharp; the plain one would be blown up.
    if (devicePixelRatioF() > 1.0 && !face.sharp.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(QRectF(QPointF(0, 0), QSizeF(face.plain.size())), face.sharp,
                           QRectF(face.sharp.rect()));
        return;
    }
    painter.drawPixmap(0, 0, face.plain);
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
