/*
 * Draws one standing body silhouette with QPainter and reuses it for every picture of the tool: a
 * splash image, a 64 pixel icon, PNG icons at each hicolor size, and an SVG icon made from the
 * same path. BodySilhouette builds the shape in a 100 by 240 box; DrawBody scales it into place,
 * and SvgPathData turns the same path into SVG path data, so the scalable icon matches the drawn
 * ones. Each writer returns false on the first file it cannot write.
 */
#include "BodyPictures.h"

#include "PictureFile.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <cstdio>

namespace torsanel {

namespace {

// A limb: a stroke with round ends through the given points.
QPainterPath Limb(std::initializer_list<QPointF> points, qreal width) {
    QPainterPath line;
    bool first = true;
    for (const QPointF& point : points) {
        // The first point starts the line; each later point extends it.
        if (first)
            line.moveTo(point);
        else
            line.lineTo(point);
        first = false;
    }
    // The stroker turns the polyline into the outline of a band of the given width, a filled shape
    // that can be united with the trunk.
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(line);
}

// A standing body seen from the front, arms a little away from the trunk, in a box 100 wide and 240
// high.
QPainterPath BodySilhouette() {
    QPainterPath head;
    head.addEllipse(QPointF(50, 16), 10.5, 13.5);
    QPainterPath neck;
    neck.addRect(QRectF(45, 25, 10, 14));

    QPainterPath trunk;
    trunk.moveTo(50, 36);
    trunk.cubicTo(60, 36, 70, 37, 75, 42);
    trunk.cubicTo(79, 46, 77, 56, 72, 62);
    trunk.cubicTo(70, 75, 67, 86, 67, 96);
    trunk.cubicTo(70, 104, 73, 112, 72, 122);
    trunk.cubicTo(66, 128, 56, 130, 50, 130);
    trunk.cubicTo(44, 130, 34, 128, 28, 122);
    trunk.cubicTo(27, 112, 30, 104, 33, 96);
    trunk.cubicTo(33, 86, 30, 75, 28, 62);
    trunk.cubicTo(23, 56, 21, 46, 25, 42);
    trunk.cubicTo(30, 37, 40, 36, 50, 36);

    // Uniting head, neck and trunk gives one outline, so overlapping parts are not filled twice.
    QPainterPath body = head.united(neck).united(trunk);
    for (const qreal side : {-1.0, 1.0}) {
        // Each limb is built once per side, mirrored about the midline at x = 50.
        const auto x = [side](qreal offset) { return 50 + side * offset; };
        // The arm from the shoulder to the wrist, then the hand, thigh, lower leg and a short
        // horizontal stroke for the foot.
        body = body.united(Limb({QPointF(x(24), 47), QPointF(x(31), 88), QPointF(x(39), 122)}, 9));
        QPainterPath hand;
        hand.addEllipse(QPointF(x(41), 130), 4.5, 7);
        body = body.united(hand);
        body = body.united(Limb({QPointF(x(10), 122), QPointF(x(11), 170)}, 18));
        body = body.united(Limb({QPointF(x(11), 170), QPointF(x(12), 222)}, 12));
        body = body.united(Limb({QPointF(x(12), 229), QPointF(x(16), 229)}, 8));
    }
    // simplified merges the overlapping outlines into plain closed shapes, which SvgPathData then
    // writes as they stand.
    return body.simplified();
}

// Draws the silhouette with its box's top left corner at origin, scaled to the given height.
void DrawBody(QPainter& p, QPointF origin, qreal height, const QBrush& brush) {
    p.save();
    p.translate(origin);
    // The same scale on both axes keeps the shape's proportions, so the drawn width is 100 *
    // height / 240.
    p.scale(height / 240.0, height / 240.0);
    p.setPen(Qt::NoPen);
    p.setBrush(brush);
    p.drawPath(BodySilhouette());
    p.restore();
}

} // namespace

bool WriteSplashPicture(const QString& folder) {
    QImage image(400, 323, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient ground(0, 0, 0, 323);
    ground.setColorAt(0, QColor(10, 60, 72));
    ground.setColorAt(1, QColor(0, 118, 118));
    p.fillRect(image.rect(), ground);

    // A soft glow behind the body.
    QRadialGradient glow(QPointF(105, 160), 150);
    glow.setColorAt(0, QColor(255, 255, 255, 60));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(image.rect(), glow);

    QLinearGradient skin(0, 30, 0, 300);
    skin.setColorAt(0, QColor(255, 236, 214));
    skin.setColorAt(1, QColor(236, 196, 170));
    // At height 264 the body is 110 wide, spanning x 52 to 162, clear of the text that starts at x
    // 170.
    DrawBody(p, QPointF(52, 30), 264, skin);

    QFont name(QStringLiteral("DejaVu Sans"));
    name.setPixelSize(46);
    name.setBold(true);
    p.setFont(name);
    p.setPen(Qt::white);
    p.drawText(QRectF(170, 120, 220, 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Torsanel"));
    p.fillRect(QRectF(172, 184, 200, 2), QColor(255, 255, 160));
    p.end();
    return SavePicture(image, 105, folder);
}

namespace {

// The icon: the body in white on a teal rounded square, drawn in a 64 x 64 box scaled to size.
QImage IconImage(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 64.0, size / 64.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 128, 128));
    p.drawRoundedRect(QRectF(1, 1, 62, 62), 12, 12);
    // The body is 56 * 100 / 240 ≈ 23.3 wide, so an origin of 32 minus half of that, about 20.3,
    // centres it in the 64 box.
    DrawBody(p, QPointF(32 - 56 * 100.0 / 240.0 / 2, 4), 56, QColor(255, 255, 255));
    p.end();
    return image;
}

// The path as SVG path data, in its own coordinates.
QString SvgPathData(const QPainterPath& path) {
    QString data;
    const auto number = [](qreal value) { return QString::number(value, 'f', 2); };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        // Only move, line and curve elements are written; anything else is skipped.
        if (e.isMoveTo()) {
            data += QStringLiteral("M%1 %2").arg(number(e.x), number(e.y));
        } else if (e.isLineTo()) {
            data += QStringLiteral("L%1 %2").arg(number(e.x), number(e.y));
        } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
            const QPainterPath::Element c2 = path.elementAt(i + 1);
            const QPainterPath::Element end = path.elementAt(i + 2);
            data +=
                QStringLiteral("C%1 %2 %3 %4 %5 %6")
                    .arg(number(e.x), number(e.y), number(c2.x), number(c2.y), number(end.x), number(end.y));
            i += 2;
        }
    }
    // A single close command goes at the very end of the data.
    return data + QLatin1Char('Z');
}

bool WriteText(const QString& path, const QString& text) {
    QFile file(path);
    // Fails if the file cannot be opened or the write reports an error; either way the path is
    // printed to stderr.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

bool WriteIcon(const QString& folder) {
    return SavePicture(IconImage(64), 109, folder);
}

bool WriteDesktopIcons(const QString& folder) {
    // The sizes desktops look for in the hicolor theme, and the scalable picture for the rest.
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        // Both %2 markers take the same size, giving folders such as 48x48.
        const QString dir = QStringLiteral("%1/hicolor/%2x%2/apps").arg(folder).arg(size);
        const QString path = dir + QStringLiteral("/torsanel.png");
        // The first failure stops the loop, so sizes written before it stay on disk.
        if (!QDir().mkpath(dir) || !IconImage(size).save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return false;
        }
    }
    const QString scalable = folder + QStringLiteral("/hicolor/scalable/apps");
    // Unlike the other failures, this one returns without a message.
    if (!QDir().mkpath(scalable))
        return false;
    // The same scale and the same x offset as IconImage's call to DrawBody, so the SVG lines up
    // with the PNG icons.
    const qreal scale = 56.0 / 240.0;
    const QString svg =
        QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" "
            "viewBox=\"0 0 64 64\">\n"
            "  <rect x=\"1\" y=\"1\" width=\"62\" height=\"62\" rx=\"12\" ry=\"12\" "
            "fill=\"#008080\"/>\n"
            "  <path transform=\"translate(%1 4) scale(%2)\" fill=\"#ffffff\" fill-rule=\"nonzero\" "
            "d=\"%3\"/>\n"
            "</svg>\n")
            .arg(QString::number(32 - 56 * 100.0 / 240.0 / 2, 'f', 4), QString::number(scale, 'f', 6),
                 SvgPathData(BodySilhouette()));
    return WriteText(scalable + QStringLiteral("/torsanel.svg"), svg);
}

} // namespace torsanel
