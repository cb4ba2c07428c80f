/*
 * Projects the view's labels to screen points, sizes a box for each from the font, hands them to
 * LayOutLabels for placement and paints those it placed with QPainter. Padding, radii, dots and
 * pen widths all scale by one factor taken from the font's height. ScreenExtent gives the screen
 * rectangle a bounding box covers, of the same type as PaintLabels' model argument.
 */
#include "panes/view3d/LabelPainter.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace torsanel {

namespace {

// Text inset in its box, and the box's corner radius (logical pixels), for text up to the usual
// height; larger text (a larger font chosen for reading) grows them, and the pin and the lines, with it.
constexpr qreal kPadX = 5.0;
constexpr qreal kPadY = 2.0;
constexpr qreal kRadius = 3.0;
constexpr qreal kDotRadius = 3.0;
constexpr qreal kUsualTextHeight = 17.0;
// A name wider than this share of the view is cut short with an ellipsis.
constexpr qreal kMaxWidthShare = 0.4;

const QColor kInk(30, 32, 44);
const QColor kBoxFill(255, 255, 255, 235);
const QColor kBoxEdge(90, 94, 120);
const QColor kLeader(40, 44, 60, 220);

} // namespace

std::optional<ScreenBox> ScreenExtent(const BoundingBox& box, const ViewPerspective& perspective) {
    if (IsEmpty(box))
        return std::nullopt;
    std::optional<ScreenBox> extent;
    for (int i = 0; i < 8; ++i) {
        const std::optional<ScreenPoint> p = ProjectToScreen(perspective, BoxCorner(box, i));
        // Every one of the eight corners must project; if any cannot, the whole extent is none
        // rather than a partial box.
        if (!p)
            return std::nullopt;
        // The first corner seeds the box, so no sentinel minimum or maximum values are needed.
        if (!extent) {
            extent = ScreenBox{p->x, p->y, p->x, p->y};
            continue;
        }
        extent->left = std::min(extent->left, p->x);
        extent->top = std::min(extent->top, p->y);
        extent->right = std::max(extent->right, p->x);
        extent->bottom = std::max(extent->bottom, p->y);
    }
    return extent;
}

int PaintLabels(QPainter& painter, std::span<const ViewLabel> labels, const ViewPerspective& perspective,
                std::optional<ScreenBox> model, const QFont& font) {
    const QFontMetricsF metrics(font, painter.device());
    const qreal grow = std::max<qreal>(1.0, metrics.height() / kUsualTextHeight);
    const qreal padX = kPadX * grow;
    const qreal padY = kPadY * grow;
    // On a 1000-pixel-wide view with grow 1, text may take 1000 × 0.4 − 10 = 390 pixels; on a
    // narrow view the limit never falls under 40.
    const qreal maxText = std::max<qreal>(40.0, perspective.width * kMaxWidthShare - 2 * padX);
    std::vector<LabelRequest> requests;
    std::vector<QString> texts;
    for (const ViewLabel& label : labels) {
        const std::optional<ScreenPoint> at = ProjectToScreen(perspective, label.anchor);
        // Labels whose anchor cannot be projected or lies outside the view are dropped here, so
        // requests and texts stay aligned index for index.
        if (!at || at->x < 0.0f || at->y < 0.0f || static_cast<double>(at->x) > perspective.width ||
            static_cast<double>(at->y) > perspective.height)
            continue;
        const QString text = metrics.elidedText(label.text, Qt::ElideRight, maxText);
        // The box is the elided text's advance plus padding on both sides, and the text height
        // plus padding above and below, each rounded up to whole pixels.
        requests.push_back({*at, static_cast<float>(std::ceil(metrics.horizontalAdvance(text) + 2 * padX)),
                            static_cast<float>(std::ceil(metrics.height() + 2 * padY))});
        texts.push_back(text);
    }
    LabelLayoutOptions options;
    options.viewWidth = static_cast<float>(perspective.width);
    options.viewHeight = static_cast<float>(perspective.height);
    options.model = model;
    const std::vector<LabelPlacement> placed = LayOutLabels(requests, options);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(font);
    int drawn = 0;
    // Leaders first, so that no leader crosses a box or a dot.
    painter.setPen(QPen(kLeader, grow));
    for (const LabelPlacement& p : placed) {
        if (p.placed)
            painter.drawLine(QPointF(p.anchor.x, p.anchor.y), QPointF(p.leaderEnd.x, p.leaderEnd.y));
    }
    // texts[i] relies on LayOutLabels answering one placement per request, in the same order.
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const LabelPlacement& p = placed[i];
        if (!p.placed)
            continue;
        painter.setPen(QPen(Qt::white, grow));
        painter.setBrush(kInk);
        painter.drawEllipse(QPointF(p.anchor.x, p.anchor.y), kDotRadius * grow, kDotRadius * grow);
        const QRectF box(p.box.left, p.box.top, p.box.right - p.box.left, p.box.bottom - p.box.top);
        painter.setPen(QPen(kBoxEdge, grow));
        painter.setBrush(kBoxFill);
        // The half-pixel inset keeps a one-pixel edge stroke on pixel centres, inside the laid-out
        // box.
        painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), kRadius * grow, kRadius * grow);
        painter.setPen(kInk);
        painter.drawText(box.adjusted(padX, padY, -padX, -padY), Qt::AlignVCenter | Qt::AlignLeft, texts[i]);
        ++drawn;
    }
    painter.restore();
    // Answers how many labels were placed and painted, not how many were passed in.
    return drawn;
}

} // namespace torsanel
