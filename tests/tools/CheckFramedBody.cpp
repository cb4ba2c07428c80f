// Checks a picture of the glTF test body rendered with --fit: the body (every pixel that is not the
// pale background) stands upright, taller than wide, centred, and fills most of the picture's height.
#include <QImage>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: check-framed-body PICTURE.png\n");
        return 2;
    }
    const QImage image(QString::fromLocal8Bit(argv[1]));
    if (image.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // The background runs from white to a pale lavender; the body is darker.
            if (qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 200)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) {
        std::fprintf(stderr, "the picture shows nothing\n");
        return 1;
    }
    const double w = image.width(), h = image.height();
    const double bodyWidth = right - left + 1, bodyHeight = bottom - top + 1;
    const double centreX = (left + right + 1) / 2.0 / w, centreY = (top + bottom + 1) / 2.0 / h;
    std::printf("body from (%d, %d) to (%d, %d) in %dx%d\n", left, top, right, bottom, image.width(),
                image.height());
    const bool upright = bodyHeight > 3.0 * bodyWidth;
    const bool framed = bodyHeight > 0.85 * h && bodyHeight < h;
    const bool centred = centreX > 0.45 && centreX < 0.55 && centreY > 0.45 && centreY < 0.55;
    if (!upright || !framed || !centred) {
        std::fprintf(stderr, "not %s\n", !upright ? "upright" : !framed ? "framed" : "centred");
        return 1;
    }
    return 0;
}
