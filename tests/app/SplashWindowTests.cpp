/*
 * Tests placement and drawing of the start picture. CenterOnMonitor must centre a rectangle on the
 * primary screen's whole geometry and keep its size, even when the rectangle is larger than the
 * screen. The splash window must be visible, centred, frameless and already painted with bitmap
 * 105 right after Show. Its progress band appears only once the progress delay has passed, and it
 * never shows a count that goes back or passes the total.
 */
#include "app/CenterOnMonitor.h"
#include "app/SplashWindow.h"
#include "resources/BitmapPath.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QScreen>

#include <gtest/gtest.h>

namespace torsanel {
namespace {

// The whole screen, not the available area, is the reference, so taskbars and docks do not move
// the expected point.
QRect ScreenArea() {
    return QGuiApplication::primaryScreen()->geometry();
}

TEST(CenterOnMonitor, CentresOnTheWholeScreenKeepingTheSize) {
    const QRect m = ScreenArea();
    struct Case {
        const char* what;
        QRect in;
        QPoint expected;
    };
    // For example, on a 1920 by 1080 screen the 400 by 323 picture goes to (760, 378): (1920 -
    // 400) / 2 = 760, and (1080 - 323) / 2 = 378.5 is truncated by integer division.
    const Case cases[] = {
        {"the splash picture",
         {0, 0, 400, 323},
         {m.left() + (m.width() - 400) / 2, m.top() + (m.height() - 323) / 2}},
        {"from elsewhere on the screen",
         {37, 91, 400, 323},
         {m.left() + (m.width() - 400) / 2, m.top() + (m.height() - 323) / 2}},
        // Larger than the screen: it sticks out by half the difference, the odd pixel truncated
        // toward zero (-801 / 2 = -400, not -401).
        {"larger than the screen",
         {0, 0, m.width() + 801, m.height() + 301},
         {m.left() - 400, m.top() - 150}},
        {"exactly the screen", {5, 5, m.width(), m.height()}, m.topLeft()},
    };
    for (const Case& c : cases) {
        // A copy is centred, so the case's own rectangle stays available to check that the size
        // did not change.
        QRect r = c.in;
        CenterOnMonitor(r);
        EXPECT_EQ(r.topLeft(), c.expected) << c.what;
        EXPECT_EQ(r.size(), c.in.size()) << c.what;
    }
}

TEST(SplashWindow, IsOnTheScreenCentredAndPaintedBeforeAnyEventLoopRuns) {
    // Both the expected and the grabbed pictures are converted to RGB32, so only pixel values are
    // compared and not the image formats.
    const QImage picture = QPixmap(BitmapPath(105)).toImage().convertToFormat(QImage::Format_RGB32);
    SplashWindow splash;
    splash.Show();

    const QRect m = ScreenArea();
    const QRect expected(m.left() + (m.width() - 400) / 2, m.top() + (m.height() - 323) / 2, 400, 323);
    EXPECT_EQ(splash.geometry(), expected);
    EXPECT_TRUE(splash.isVisible());
    EXPECT_TRUE(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(splash.windowTitle(), QStringLiteral("Torsanel"));

    // What the screen shows, read back without running the event loop first.
    const QImage shown = QGuiApplication::primaryScreen()
                             ->grabWindow(0, expected.x(), expected.y(), expected.width(), expected.height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    // The grab runs straight after Show, so this equality holds only if Show paints at once.
    EXPECT_EQ(shown, picture);

    splash.Close();
    EXPECT_FALSE(splash.isVisible());
}

TEST(SplashWindow, ProgressOnlyRisesEndsAtTheTotalAndShowsOnlyForLongLoads) {
    const QImage picture = QPixmap(BitmapPath(105)).toImage().convertToFormat(QImage::Format_RGB32);
    // grab renders the widget itself, so the band can be checked without reading the screen.
    const auto shown = [](SplashWindow& splash) {
        return splash.grab().toImage().convertToFormat(QImage::Format_RGB32);
    };

    SplashWindow quick;
    quick.Show();
    // With the default delay a call made straight after Show leaves no text and changes no pixel.
    quick.ShowProgress("Preparing", 10, 100);
    EXPECT_TRUE(quick.ProgressText().isEmpty()) << "a load shorter than the delay shows the picture alone";
    EXPECT_EQ(shown(quick), picture);
    quick.Close();

    SplashWindow splash;
    // A delay of zero makes every ShowProgress call show at once, so each step below can be
    // checked.
    splash.SetProgressDelay(0);
    splash.Show();
    struct Step {
        std::size_t done;
        std::size_t shown; // what the splash holds after it
    };
    // Values that fall back or overshoot never show as such.
    const Step steps[] = {{0, 0}, {1500, 1500}, {900, 1500}, {2500, 2500}, {3000, 2647}, {2647, 2647}};
    for (const Step& step : steps) {
        splash.ShowProgress("Preparing the model's triangles", step.done, 2647);
        EXPECT_EQ(splash.ProgressDone(), step.shown) << step.done;
        EXPECT_EQ(splash.ProgressTotal(), 2647u);
    }
    // The last value is the total and is on the screen, however soon it came after the one before.
    EXPECT_EQ(splash.ProgressText(), QStringLiteral("Preparing the model's triangles: 2,647 of 2,647"));
    EXPECT_NE(shown(splash), picture) << "the band is painted over the picture";
    splash.Close();
}

} // namespace
} // namespace torsanel
