#include "app/UsableGeometry.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

namespace torsanel {

namespace {

// Below this a main window shows no usable 3D view, list or pane.
constexpr int kSmallestWidth = 400;
constexpr int kSmallestHeight = 300;

} // namespace

bool IsUsableWindowGeometry(const QByteArray& geometry) {
    // Read into a window that is never shown: Qt checks the format, the main window is not touched.
    QWidget probe;
    if (!probe.restoreGeometry(geometry))
        return false;
    const QRect window = probe.geometry();
    if (window.width() < kSmallestWidth || window.height() < kSmallestHeight)
        return false;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect available = screen->availableGeometry();
        const QRect shared = available.intersected(window);
        // Its top edge, where the title bar is dragged, on this screen and most of it there.
        if (window.width() <= available.width() && window.height() <= available.height() &&
            shared.width() >= kSmallestWidth && shared.height() >= kSmallestHeight &&
            window.top() >= available.top())
            return true;
    }
    return false;
}

} // namespace torsanel
