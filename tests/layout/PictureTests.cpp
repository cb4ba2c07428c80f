#include "resources/BitmapPath.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include <vector>

namespace torsanel {
namespace {

TEST(BitmapPath, EveryPictureOfTheProgramIsCompiledInAtItsSize) {
    struct Case {
        const char* what;
        QSize size;
        std::vector<int> ids;
    };
    const Case cases[] = {
        {"check images", {96, 16}, {103}},
        {"splash", {400, 323}, {105}},
        {"icon", {64, 64}, {109}},
        {"search header buttons", {16, 16}, {145, 122, 147, 140, 141, 142, 143, 144, 139}},
        {"view buttons",
         {24, 24},
         {131, 132, 133, 134, 135, 130, 128, 129, 127, 137, 138, 136, 149, 150, 148}},
    };
    for (const Case& c : cases) {
        for (const int id : c.ids) {
            EXPECT_EQ(QImage(BitmapPath(id)).size(), c.size) << c.what << ": picture " << id;
            // Every button face is drawn at twice its size as well, for screens with two device pixels
            // to a logical one; it paints at the plain face's size.
            if (c.size.width() > 24 || id == 103)
                continue;
            const QPixmap sharp = HighResolutionBitmap(id);
            EXPECT_EQ(sharp.size(), c.size * 2) << c.what << ": picture " << id << " at 2x";
            EXPECT_EQ(sharp.deviceIndependentSize(), QSizeF(c.size)) << c.what << ": picture " << id;
        }
    }
    EXPECT_TRUE(HighResolutionBitmap(146).isNull());
}

TEST(BitmapPath, FacesAreWhiteOrYellowBehindThePicture) {
    struct Case {
        int id;
        QColor ground;
    };
    // Hover, on and normal face of the reset button and of the list button; the top left pixel is
    // always background.
    const Case cases[] = {
        {149, Qt::white}, {150, QColor(255, 255, 0)}, {148, Qt::white},
        {140, Qt::white}, {141, QColor(255, 255, 0)}, {142, Qt::white},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QImage(BitmapPath(c.id)).pixelColor(0, 0), c.ground) << "picture " << c.id;
}

TEST(BitmapPath, AnUnknownIdHasNoPicture) {
    EXPECT_TRUE(BitmapPath(146).isEmpty());
    EXPECT_TRUE(BitmapPath(0).isEmpty());
}

} // namespace
} // namespace torsanel
