// The QPainter target: white background, one-pixel outlines in a darker shade of the structure's
// colour, the selection's in the highlight; regions filled by the even-odd rule.
#include "panes/section/WinDrawTarget.h"

#include "section/PixelLoops.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace torsanel {
namespace {

TEST(WinDrawTarget, DrawsOutlinesDarkerThanTheColourOrInTheHighlight) {
    QImage image(40, 20, QImage::Format_RGB32);
    // The image starts black, so every white pixel checked below was painted by Clear.
    image.fill(Qt::black);
    {
        // The painter lives in its own scope so that its painting on the image has ended before
        // any pixel is read.
        QPainter painter(&image);
        WinDrawTarget target(painter, image.width(), image.height());
        target.Clear();
        target.SetScale(2.0f);
        target.SetColour(false, {160, 200, 240});
        target.DrawLine({-5, 2}, {5, 2}); // row 10 - 4 = 6, columns 10..30
        target.SetColour(true, {160, 200, 240});
        target.DrawLine({-5, -2}, {5, -2}); // row 14
        target.Present();
    }
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(39, 19), qRgb(255, 255, 255));
    // 160·9/16 = 90, 200·9/16 = 112.5 (kept as 112) and 240·9/16 = 135.
    EXPECT_EQ(image.pixel(20, 6), qRgb(90, 112, 135)) << "9/16 of the colour";
    // x = -5 at scale 2 lands on column 20 - 10 = 10, so the line's first pixel is drawn too.
    EXPECT_EQ(image.pixel(10, 6), qRgb(90, 112, 135));
    EXPECT_EQ(image.pixel(20, 5), qRgb(255, 255, 255)) << "one pixel wide";
    EXPECT_EQ(image.pixel(20, 7), qRgb(255, 255, 255));
    // The selected line was given the same colour as the first, yet it comes out in the fixed
    // highlight.
    EXPECT_EQ(image.pixel(20, 14), qRgb(210, 0, 0)) << "the highlight whatever the colour";
    EXPECT_EQ(image.pixel(20, 16), qRgb(255, 255, 255)) << "two pixels wide, no more";
}

TEST(WinDrawTarget, FillsLoopsByTheEvenOddRule) {
    // No fill here: the white checked below must come from Clear alone.
    QImage image(40, 40, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        WinDrawTarget target(painter, image.width(), image.height());
        target.Clear();
        PixelLoops ring;
        // Both squares share one point list; sizes {4, 4} cut it into an outer loop (5..35) and an
        // inner loop (15..25).
        ring.points = {{5, 5}, {35, 5}, {35, 35}, {5, 35}, {15, 15}, {25, 15}, {25, 25}, {15, 25}};
        ring.sizes = {4, 4};
        target.SetFillColour(false, {10, 200, 30});
        target.FillPixelLoops(ring);
        PixelLoops square;
        square.points = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
        square.sizes = {4};
        target.SetFillColour(true, {10, 200, 30});
        target.FillPixelLoops(square);
    }
    // (10, 20) lies inside the outer loop only, one crossing, so it is filled.
    EXPECT_EQ(image.pixel(10, 20), qRgb(10, 200, 30)) << "the ring in the structure's own colour";
    EXPECT_EQ(image.pixel(30, 30), qRgb(10, 200, 30));
    // (20, 20) lies inside both loops, two crossings, so the even-odd rule leaves it unfilled.
    EXPECT_EQ(image.pixel(20, 20), qRgb(255, 255, 255)) << "its hole stays open";
    // (38, 20) lies outside the outer loop.
    EXPECT_EQ(image.pixel(38, 20), qRgb(255, 255, 255));
    // A selected fill uses a lighter highlight than the (210, 0, 0) of a selected outline.
    EXPECT_EQ(image.pixel(2, 2), qRgb(255, 128, 128)) << "the selection in the highlight colour";
}

} // namespace
} // namespace torsanel
