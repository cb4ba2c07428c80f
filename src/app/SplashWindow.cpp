#include "app/SplashWindow.h"

#include "app/CenterOnMonitor.h"
#include "resources/BitmapPath.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPainter>
#include <QThread>
#include <QWindow>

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

    // A window can only be painted once the window system has mapped it; with no event loop running
    // yet, wait for that here (briefly: a window system that never reports it must not stop start-up).
    const QDeadlineTimer deadline(1000);
    while (windowHandle() && !windowHandle()->isExposed() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(5);
    }
    repaint();
}

void SplashWindow::Close() {
    hide();
    bitmap_ = QPixmap();
}

void SplashWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, bitmap_);
}

} // namespace torsanel
