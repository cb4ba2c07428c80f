/*
 * Carries out the section drawing calls with a QPainter held by reference, so the target must not
 * outlive it. SetColour sets the pen that DrawPixelLine uses; SetFillColour stores the brush that
 * FillPixelLoops uses, so each must come before the drawing it styles.
 */
#include "panes/section/WinDrawTarget.h"

#include "section/PixelLoops.h"

#include <QPainter>
#include <QPainterPath>

namespace torsanel {

WinDrawTarget::WinDrawTarget(QPainter& painter, std::int32_t targetWidth, std::int32_t targetHeight)
    : IDrawTarget(targetWidth, targetHeight), painter_(painter), fill_(Qt::white) {
    painter_.setRenderHint(QPainter::Antialiasing, false);
}

void WinDrawTarget::DrawPixelLine(PixelPoint a, PixelPoint b) {
    painter_.drawLine(QPoint(a.x, a.y), QPoint(b.x, b.y));
}

void WinDrawTarget::Clear() {
    painter_.fillRect(0, 0, width, height, Qt::white);
}

// The 8-bit channels are promoted to int before multiplying, so nothing overflows: 234 gives 2106
// / 16 = 131.
IDrawTarget::Colour WinDrawTarget::OutlineShade(Colour c) {
    // About half as bright: bone (234, 224, 198) gets a clear brown edge, dark colours stay dark.
    return {static_cast<std::uint8_t>(c[0] * 9 / 16), static_cast<std::uint8_t>(c[1] * 9 / 16),
            static_cast<std::uint8_t>(c[2] * 9 / 16)};
}

void WinDrawTarget::SetColour(bool highlighted, Colour colour) {
    const Colour c = highlighted ? kHighlightOutline : OutlineShade(colour);
    QPen pen(QColor(c[0], c[1], c[2]));
    // One pixel whatever the transform; the selection two, so it stands out among its neighbours.
    pen.setWidth(highlighted ? 2 : 0);
    pen.setCosmetic(true);
    painter_.setPen(pen);
}

void WinDrawTarget::SetFillColour(bool highlighted, Colour colour) {
    const Colour& c = highlighted ? kHighlightColour : colour;
    fill_ = QBrush(QColor(c[0], c[1], c[2]));
}

void WinDrawTarget::FillPixelLoops(const PixelLoops& loops) {
    QPainterPath path;
    // With odd-even filling, a loop inside another leaves a hole, so a ring-shaped cut stays open
    // in the middle.
    path.setFillRule(Qt::OddEvenFill);
    const PixelPoint* p = loops.points.data();
    // The points of every loop lie back to back, and sizes gives each loop's count: with sizes {4,
    // 3}, the first loop reads points 0–3 and the second reads points 4–6.
    for (const std::uint32_t size : loops.sizes) {
        path.moveTo(p->x, p->y);
        for (std::uint32_t i = 1; i < size; ++i)
            path.lineTo(p[i].x, p[i].y);
        path.closeSubpath();
        p += size;
    }
    // A single fill of all loops lets the odd-even rule cut holes across separate loops.
    painter_.fillPath(path, fill_);
}

} // namespace torsanel
