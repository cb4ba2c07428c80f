#include "ButtonFaces.h"

#include "PictureFile.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace torsanel {

namespace {

struct Colours {
    QColor ink;
    QColor paper;
    // The ink half mixed into the paper: filled areas that must not hide the lines over them.
    QColor Tint() const {
        return QColor((ink.red() + paper.red()) / 2, (ink.green() + paper.green()) / 2,
                      (ink.blue() + paper.blue()) / 2);
    }
};

const QColor kRed(200, 30, 30);
const QColor kPink(245, 170, 170);

QPen Line(const QColor& colour, qreal width = 1.0) {
    return QPen(colour, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
}

// 16 x 16: a magnifier.
void DrawMagnifier(QPainter& p, const Colours& c) {
    p.setPen(QPen(c.ink, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(6.5, 6.5), 4.2, 4.2);
    p.setPen(QPen(c.ink, 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10.0, 10.0), QPointF(13.8, 13.8));
}

// 16 x 16: five horizontal lines.
void DrawList(QPainter& p, const Colours& c) {
    for (int i = 0; i < 5; ++i)
        p.fillRect(QRect(2, 2 + 3 * i, 12, 1), c.ink);
}

// 16 x 16: a small branching tree, a root with two children.
void DrawTree(QPainter& p, const Colours& c) {
    p.fillRect(QRect(2, 1, 4, 4), c.ink);
    p.fillRect(QRect(3, 5, 1, 8), c.ink);
    p.fillRect(QRect(4, 7, 5, 1), c.ink);
    p.fillRect(QRect(4, 12, 5, 1), c.ink);
    p.fillRect(QRect(9, 5, 5, 5), c.ink);
    p.fillRect(QRect(9, 10, 5, 5), c.ink);
    p.fillRect(QRect(10, 6, 3, 3), c.paper);
    p.fillRect(QRect(10, 11, 3, 3), c.paper);
}

// 24 x 24: a box seen from the front, above and right, cut by the given plane.
void DrawCutBox(QPainter& p, const Colours& c, const QPolygonF& plane) {
    p.setPen(Qt::NoPen);
    p.setBrush(c.Tint());
    p.drawPolygon(plane);

    p.setBrush(Qt::NoBrush);
    p.setPen(Line(c.ink));
    const QPointF o(0.5, 0.5);
    // Front face, the top and right faces behind it; hidden edges are left out.
    p.drawRect(QRectF(QPointF(3, 9) + o, QPointF(15, 21) + o));
    p.drawPolyline(QPolygonF({QPointF(3, 9) + o, QPointF(9, 3) + o, QPointF(21, 3) + o, QPointF(21, 15) + o,
                              QPointF(15, 21) + o}));
    p.drawLine(QPointF(15, 9) + o, QPointF(21, 3) + o);

    p.setPen(Line(c.ink, 1.0));
    p.drawPolygon(plane.translated(o));
}

void DrawTransverse(QPainter& p, const Colours& c) {
    DrawCutBox(p, c, QPolygonF({QPointF(3, 15), QPointF(15, 15), QPointF(21, 9), QPointF(9, 9)}));
}

void DrawCoronal(QPainter& p, const Colours& c) {
    DrawCutBox(p, c, QPolygonF({QPointF(6, 6), QPointF(18, 6), QPointF(18, 18), QPointF(6, 18)}));
}

void DrawSagittal(QPainter& p, const Colours& c) {
    DrawCutBox(p, c, QPolygonF({QPointF(9, 9), QPointF(15, 3), QPointF(15, 15), QPointF(9, 21)}));
}

// 24 x 24: a red ball cut open, the upper half gone, with the round section on the cut.
void DrawSection(QPainter& p, const Colours& c) {
    const QPointF centre(12, 11.5);
    const qreal radius = 9;
    QPainterPath lower;
    lower.moveTo(centre.x() - radius, centre.y());
    lower.arcTo(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), 180, 180);
    lower.closeSubpath();
    p.setPen(Line(c.ink));
    p.setBrush(kRed);
    p.drawPath(lower);

    // The outline of the removed half, faint.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(c.Tint(), 1));
    p.drawArc(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), 0, 180 * 16);

    p.setPen(Line(c.ink));
    p.setBrush(kPink);
    p.drawEllipse(centre, radius, 3.2);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, 3.0, 1.2);
}

// 24 x 24: four corner brackets marking a square.
void DrawReset(QPainter& p, const Colours& c) {
    // Two pixels thick, six long, in the corners of the square from 3 to 20.
    const int near = 3;
    const int far = 19;
    const int arm = 6;
    for (const int x : {near, far}) {
        for (const int y : {near, far}) {
            p.fillRect(QRect(x == near ? near : far + 2 - arm, y, arm, 2), c.ink);
            p.fillRect(QRect(x, y == near ? near : far + 2 - arm, 2, arm), c.ink);
        }
    }
}

using DrawPicture = void (*)(QPainter&, const Colours&);

struct Triple {
    int hoverId;
    int onId;
    int normalId;
    int size;
    DrawPicture draw;
};

const Triple kTriples[] = {
    {145, 122, 147, 16, DrawMagnifier},  {140, 141, 142, 16, DrawList},    {143, 144, 139, 16, DrawTree},
    {131, 132, 133, 24, DrawTransverse}, {134, 135, 130, 24, DrawCoronal}, {128, 129, 127, 24, DrawSagittal},
    {137, 138, 136, 24, DrawSection},    {149, 150, 148, 24, DrawReset},
};

// The face at scale times its size: the same drawing in more pixels, for screens with several
// device pixels to a logical one.
QImage DrawFace(const Triple& triple, const Colours& colours, int scale) {
    QImage image(triple.size * scale, triple.size * scale, QImage::Format_RGB32);
    image.fill(colours.paper);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    triple.draw(painter, colours);
    return image;
}

} // namespace

bool WriteButtonFaces(const QString& folder) {
    const Colours normal{Qt::black, Qt::white};
    const Colours hover{QColor(0, 128, 128), Qt::white};
    const Colours on{Qt::black, QColor(255, 255, 0)};
    for (const Triple& triple : kTriples) {
        for (const int scale : {1, 2}) {
            if (!SavePicture(DrawFace(triple, normal, scale), triple.normalId, folder, scale) ||
                !SavePicture(DrawFace(triple, hover, scale), triple.hoverId, folder, scale) ||
                !SavePicture(DrawFace(triple, on, scale), triple.onId, folder, scale))
                return false;
        }
    }
    return true;
}

} // namespace torsanel
