#include "app/SplashWindow.h"

#include "app/CenterOnMonitor.h"
#include "app/WindowExposure.h"
#include "resources/BitmapPath.h"

#include <QLocale>
#include <QPainter>

#include <algorithm>

namespace torsanel {

SplashWindow::SplashWindow() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setWindowTitle(QStringLiteral("Torsanel"));
    setCursor(Qt::WaitCursor);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SplashWindow::Show() {
    bitmap_ = QPixmap(BitmapPath(105));
    setFixedSize(bitmap_.size());
    QRect r(pos(), bitmap_.size());
    CenterOnMonitor(r);
    move(r.topLeft());
    show();
    // No event loop runs yet to paint it once it is mapped.
    WaitUntilExposed(*this, 1000);
    repaint();
    shown_.start();
}

void SplashWindow::Close() {
    hide();
    bitmap_ = QPixmap();
}

void SplashWindow::ShowProgress(const QString& what, std::size_t done, std::size_t total) {
    if (what != what_) {
        what_ = what;
        done_ = 0;
    }
    // Progress only ever rises on the screen, and never beyond the total.
    done_ = std::min(std::max(done, done_), total);
    total_ = total;
    const bool last = done_ == total_;
    if (!shown_.isValid() || shown_.elapsed() < delayMs_)
        return;
    if (!last && lastPaint_.isValid() && lastPaint_.elapsed() < kProgressEveryMs)
        return;
    const QLocale numbers(QLocale::English);
    shownText_ = QStringLiteral("%1: %2 of %3")
                     .arg(what_, numbers.toString(static_cast<qulonglong>(done_)),
                          numbers.toString(static_cast<qulonglong>(total_)));
    lastPaint_.start();
    // No event loop runs during the load: paint now.
    repaint();
}

void SplashWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, bitmap_);
    if (shownText_.isEmpty())
        return;
    // A pale band along the foot with the text and a bar of the share done.
    const int bandHeight = fontMetrics().height() + 10;
    const QRect band(0, height() - bandHeight, width(), bandHeight);
    painter.fillRect(band, QColor(255, 255, 255, 215));
    const double share = total_ > 0 ? static_cast<double>(done_) / static_cast<double>(total_) : 1.0;
    painter.fillRect(QRect(band.left(), band.bottom() - 2, static_cast<int>(share * width()), 3),
                     QColor(70, 110, 190));
    painter.setPen(Qt::black);
    painter.drawText(band.adjusted(8, 0, -8, -3), Qt::AlignLeft | Qt::AlignVCenter, shownText_);
}

} // namespace torsanel
