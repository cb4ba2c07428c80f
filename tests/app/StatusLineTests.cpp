/*
 * Tests the status line, a band with a black top line and its text centred below it. A fixture
 * shows a 300 pixel wide status line inside a window and waits for it to be exposed. It then reads
 * the painted pixels through grab and counts paint events with an event filter. SetText must
 * repaint before it returns, and only when the text actually changes.
 */
#include "app/StatusLine.h"

#include <QEvent>
#include <QImage>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace torsanel {
namespace {

// The pale band colour that the status line's background must have.
const QColor kBand(255, 255, 224);

// Any pixel darker than half lightness counts as text, so anti-aliased edges of light shades do
// not.
bool IsDark(const QColor& c) {
    return c.lightness() < 128;
}

// Counts the paint events of one widget.
class PaintCounter : public QObject {
  public:
    int count = 0;

  protected:
    // It returns false so the paint event still reaches the widget and is drawn as usual.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

class StatusLineTest : public testing::Test {
  protected:
    void SetUp() override {
        window.setGeometry(0, 0, 300, 60);
        status = new StatusLine(&window);
        // The height comes from the widget itself, so the band is exactly one line tall.
        status->setGeometry(0, 0, 300, status->GetLineHeight());
        // It is shown explicitly because a new status line starts hidden, as the first test
        // checks.
        status->show();
        window.show();
        // Grabbing and counting paints would give nothing useful before the window is exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    QImage Picture() { return status->grab().toImage(); }

    // The columns of the band (below the top line) that hold dark text pixels: first and last.
    std::pair<int, int> TextColumns() {
        const QImage image = Picture();
        // first starts past the right edge and last starts at -1. A band without text therefore
        // returns (width, -1), which the clearing test relies on.
        int first = image.width();
        int last = -1;
        // Row 0 is skipped because it is the black top line, which would otherwise count as text.
        for (int y = 1; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (IsDark(image.pixelColor(x, y))) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
            }
        }
        return {first, last};
    }

    QWidget window;
    StatusLine* status = nullptr;
};

TEST_F(StatusLineTest, StartsHiddenUntilTheLayoutShowsIt) {
    // It uses its own parent rather than the fixture's line, which SetUp has already shown.
    QWidget parent;
    const StatusLine line(&parent);
    parent.show();
    EXPECT_TRUE(line.isHidden());
}

TEST_F(StatusLineTest, RepaintsAtOnceButOnlyWhenTheTextChanges) {
    // Paint whatever is still pending before counting.
    window.repaint();
    // The counter is installed only after the repaint, so it counts paints caused by SetText
    // alone.
    PaintCounter counter;
    status->installEventFilter(&counter);

    status->SetText(QStringLiteral("Liver"));
    EXPECT_EQ(counter.count, 1) << "painted before returning to the event loop";
    status->SetText(QStringLiteral("Liver"));
    // The same text again must not repaint.
    EXPECT_EQ(counter.count, 1);
    status->SetText(QStringLiteral("Left kidney"));
    EXPECT_EQ(counter.count, 2);
    status->SetText(QString());
    // Clearing is a change too, so it paints a third time.
    EXPECT_EQ(counter.count, 3);
    EXPECT_EQ(status->GetText(), QString());
}

TEST_F(StatusLineTest, PaintsAPaleBandWithATopLineAndTheTextCentred) {
    status->SetText(QStringLiteral("Liver"));
    const QImage image = Picture();
    const int w = image.width();
    const int h = image.height();
    for (int x = 0; x < w - 1; ++x)
        ASSERT_EQ(image.pixelColor(x, 0), QColor(Qt::black)) << x;
    EXPECT_EQ(image.pixelColor(0, 1), kBand);
    EXPECT_EQ(image.pixelColor(w - 1, h - 1), kBand);

    const auto [first, last] = TextColumns();
    ASSERT_LT(first, last);
    // The midpoint of the dark columns must lie within 2 pixels of the band's centre.
    EXPECT_NEAR((first + last) / 2.0, w / 2.0, 2.0);
}

TEST_F(StatusLineTest, AnEmptyTextClearsTheBandButKeepsTheTopLine) {
    status->SetText(QStringLiteral("Liver"));
    status->SetText(QString());
    const QImage image = Picture();
    EXPECT_EQ(TextColumns().second, -1);
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2), kBand);
}

TEST_F(StatusLineTest, ATextWiderThanTheBandIsCutAtBothEnds) {
    // 200 full blocks are far wider than 300 pixels, so dark pixels should reach both edge
    // columns.
    status->SetText(QString(200, QChar(0x2588))); // full blocks: dark from edge to edge
    const auto [first, last] = TextColumns();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, status->width() - 1);
}

} // namespace
} // namespace torsanel
