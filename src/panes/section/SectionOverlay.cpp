/*
 * Draws the four side letters and the readout over a section, each as text on a translucent white
 * plate: DrawOnPlate measures the text, lets a placing function put the box, fills it and draws
 * the text inside the padding. The painter's state is saved first and restored at the end.
 */
#include "panes/section/SectionOverlay.h"

#include <QFontMetrics>
#include <QPainter>
#include <QString>

namespace torsanel {

namespace {

// Room between the text and its plate, and between the plate and the edge.
constexpr int kPadding = 3;
constexpr int kMargin = 4;
const QColor kPlate(255, 255, 255, 200);
const QColor kText(40, 40, 40);

// Draws text (may be several lines) on a plate whose box is placed by place, given the box's size.
template <typename Place> void DrawOnPlate(QPainter& painter, const QString& text, int flags, Place place) {
    // A text 10 by 14 pixels gives a plate 16 by 20.
    const QSize size = painter.fontMetrics().size(0, text) + QSize(2 * kPadding, 2 * kPadding);
    const QRect box = place(size);
    painter.fillRect(box, kPlate);
    painter.drawText(box.adjusted(kPadding, kPadding, -kPadding, -kPadding), flags, text);
}

} // namespace

void DrawSectionOverlay(QPainter& painter, const QRect& area, const SideLetters& letters,
                        const QString& readout) {
    painter.save();
    painter.setPen(kText);

    QFont letterFont = painter.font();
    letterFont.setBold(true);
    letterFont.setPointSizeF(letterFont.pointSizeF() * 1.3);
    painter.setFont(letterFont);
    const QPoint centre = area.center();
    const auto letter = [&](char c, auto place) {
        DrawOnPlate(painter, QString(QChar::fromLatin1(c)), Qt::AlignCenter, place);
    };
    letter(letters.left,
           [&](QSize s) { return QRect(QPoint(area.left() + kMargin, centre.y() - s.height() / 2), s); });
    letter(letters.right, [&](QSize s) {
        // QRect::right() is the last pixel, hence + 1: in an area 100 wide with a plate 16 wide,
        // the box runs from 80 to 95, four pixels short of 99.
        return QRect(QPoint(area.right() - kMargin - s.width() + 1, centre.y() - s.height() / 2), s);
    });
    letter(letters.top,
           [&](QSize s) { return QRect(QPoint(centre.x() - s.width() / 2, area.top() + kMargin), s); });
    letter(letters.bottom, [&](QSize s) {
        return QRect(QPoint(centre.x() - s.width() / 2, area.bottom() - kMargin - s.height() + 1), s);
    });

    QFont readoutFont = painter.font();
    readoutFont.setBold(false);
    // Back to the painter's own size by undoing the letters' factor of 1.3.
    readoutFont.setPointSizeF(letterFont.pointSizeF() / 1.3);
    painter.setFont(readoutFont);
    DrawOnPlate(painter, readout, Qt::AlignRight | Qt::AlignTop, [&](QSize s) {
        return QRect(QPoint(area.right() - kMargin - s.width() + 1, area.top() + kMargin), s);
    });
    painter.restore();
}

} // namespace torsanel
