#pragma once

#include "layout/ButtonPictures.h"
#include "layout/LayoutRect.h"

#include <QAbstractButton>
#include <QPixmap>

#include <cstdint>

class QPainter;

namespace torsanel {

class ICallback;

// A small tool button showing one of three pictures: normal, hover, or "on". The on state belongs to
// the owner (radio groups, toggles); the button never changes it itself. A press shows the on picture
// until the release, and a release inside the button is a click, reported to the owner.
// It is a button to the keyboard and to screen readers too: Tab reaches it (a click does not take the
// keys from the pane it sits on), Space clicks it, its tool tip is its accessible name, and a button
// its owner has switched on reads as checked.
class BitmapButton : public QAbstractButton {
    Q_OBJECT

  public:
    // r is in the parent's client coordinates; an empty one leaves the placing to the layout. The
    // picture ids come in the order hover, on, normal; an unknown id paints nothing.
    BitmapButton(QWidget* parent, const LayoutRect& r, int hoverId, int onId, int normalId,
                 ICallback* callback, std::uint32_t cookie);
    BitmapButton(QWidget* parent, const LayoutRect& r, const ButtonPictures& pictures, ICallback* callback,
                 std::uint32_t cookie)
        : BitmapButton(parent, r, pictures.hover, pictures.on, pictures.normal, callback, cookie) {}

    void SetChecked(bool on);
    void Check() { SetChecked(true); }
    void Uncheck() { SetChecked(false); }
    bool IsChecked() const { return on_; }

  protected:
    bool event(QEvent* event) override;
    void nextCheckState() override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    // One face in its two sizes: the plain picture and, for screens with several device pixels to a
    // logical one, the picture drawn at twice the size (null when there is none).
    struct Face {
        explicit Face(int id);
        QPixmap plain;
        QPixmap sharp;
    };
    const Face& CurrentFace() const;
    void PaintFace(QPainter& painter, const Face& face) const;

    Face normalBitmap_;
    Face onBitmap_;
    Face hoverBitmap_;
    // The left button went down on the button and has not come up.
    bool pressed_ = false;
    // The pointer is over the button; cleared by a press, set again by the next move.
    bool hover_ = false;
    bool on_ = false;
    ICallback* callback_;
    std::uint32_t cookie_;
};

} // namespace torsanel
