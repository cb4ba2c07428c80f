/*
 * Polls the window's exposure, running non-input events and sleeping 5 ms between checks, until it
 * is exposed or the deadline passes.
 */
#include "app/WindowExposure.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QWidget>
#include <QWindow>

namespace torsanel {

void WaitUntilExposed(QWidget& window, int milliseconds) {
    const QDeadlineTimer deadline(milliseconds);
    // A window without a native handle ends the wait at once.
    while (window.windowHandle() && !window.windowHandle()->isExposed() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(5);
    }
}

} // namespace torsanel
