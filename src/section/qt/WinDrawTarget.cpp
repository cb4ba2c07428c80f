/*
 * Passes the draw target's calls on to the QPainter it was given: each line goes straight to
 * drawLine, and the pen chosen by SetColour stays on the painter for every line drawn after it.
 */
#include "section/qt/WinDrawTarget.h"

#include <QPainter>
#include <QPen>

namespace torsanel {

WinDrawTarget::WinDrawTarget(QPainter& painter, std::int32_t targetWidth, std::int32_t targetHeight)
    : IDrawTarget(targetWidth, targetHeight), painter_(painter) {
    // With antialiasing off, each line is drawn as plain pixels without blended edges.
    painter_.setRenderHint(QPainter::Antialiasing, false);
}

void WinDrawTarget::DrawPixelLine(PixelPoint a, PixelPoint b) {
    painter_.drawLine(QPoint(a.x, a.y), QPoint(b.x, b.y));
}

void WinDrawTarget::Clear() {
    painter_.fillRect(0, 0, width, height, Qt::white);
}

void WinDrawTarget::SetColour(bool highlighted, Colour colour) {
    const Colour& c = highlighted ? kHighlightColour : colour;
    QPen pen(QColor(c[0], c[1], c[2]));
    pen.setWidth(0); // one pixel whatever the transform
    pen.setCosmetic(true);
    painter_.setPen(pen);
}

} // namespace torsanel
