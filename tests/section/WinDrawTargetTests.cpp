// The QPainter target: white background, one-pixel lines in the structure's colour or the highlight.
#include "section/qt/WinDrawTarget.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace torsanel {
namespace {

TEST(WinDrawTarget, DrawsOnePixelLinesInTheColourOrTheHighlight) {
    QImage image(40, 20, QImage::Format_RGB32);
    // The black fill lets the checks tell the white painted by Clear from untouched pixels.
    image.fill(Qt::black);
    {
        // The painter lives only inside this block, so it has ended before any pixel is read back.
        QPainter painter(&image);
        WinDrawTarget target(painter, image.width(), image.height());
        target.Clear();
        target.SetScale(2.0f);
        target.SetColour(false, {10, 20, 30});
        target.DrawLine({-5, 2}, {5, 2}); // row 10 - 4 = 6, columns 10..30
        target.SetColour(true, {10, 20, 30});
        target.DrawLine({-5, -2}, {5, -2}); // row 14
        target.Present();
    }
    // Opposite corners, far from both lines, show that Clear whitened the whole image.
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(39, 19), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(20, 6), qRgb(10, 20, 30));
    EXPECT_EQ(image.pixel(10, 6), qRgb(10, 20, 30));
    EXPECT_EQ(image.pixel(20, 5), qRgb(255, 255, 255)) << "one pixel wide";
    EXPECT_EQ(image.pixel(20, 7), qRgb(255, 255, 255));
    // The colour passed with the highlight flag was 10,20,30, yet the line takes the fixed
    // highlight colour.
    EXPECT_EQ(image.pixel(20, 14), qRgb(255, 128, 128)) << "the highlight whatever the colour";
}

} // namespace
} // namespace torsanel
