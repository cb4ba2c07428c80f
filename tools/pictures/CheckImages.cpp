/*
 * Draws the six 16-pixel check images into one transparent strip and saves it as picture 103.
 * DrawBox and DrawTick shift by index times kSize, so each state lands in its own 16-pixel column
 * and index 0 stays empty.
 */
#include "CheckImages.h"

#include "PictureFile.h"

#include <QImage>
#include <QPainter>
#include <QPolygonF>

namespace torsanel {

namespace {

constexpr int kSize = 16;

void DrawBox(QPainter& p, int index, const QColor& fill, const QColor& frame) {
    p.setPen(QPen(frame, 1));
    p.setBrush(fill);
    // The 1.5 offsets put the one-pixel frame on pixel centres so it stays sharp: at index 2 the
    // box runs from x 33.5 to 45.5.
    p.drawRect(QRectF(index * kSize + 1.5, 1.5, 12, 12));
}

void DrawTick(QPainter& p, int index, const QColor& colour) {
    const qreal x = index * kSize;
    p.setPen(QPen(colour, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(x + 4.5, 7.5), QPointF(x + 6.5, 10.0), QPointF(x + 11.0, 4.5)}));
}

} // namespace

bool WriteCheckImages(const QString& folder) {
    QImage image(6 * kSize, kSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    const QColor frame(60, 60, 60);
    const QColor grey(128, 128, 128);
    // 0 stays empty: an item without a check box.
    DrawBox(p, 1, Qt::white, frame);
    DrawBox(p, 2, Qt::white, frame);
    DrawTick(p, 2, QColor(0, 150, 0));
    DrawBox(p, 3, QColor(208, 208, 208), grey);
    DrawTick(p, 3, grey);
    DrawBox(p, 4, Qt::white, grey);
    DrawBox(p, 5, Qt::white, grey);
    DrawTick(p, 5, grey);
    // Painting must be finished before the image is handed to SavePicture, or the saved file may
    // lack the last strokes.
    p.end();
    return SavePicture(image, 103, folder);
}

} // namespace torsanel
