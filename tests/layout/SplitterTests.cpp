/*
 * Tests the two-pane splits. A split is given a window, two child nodes, a bar thickness and a
 * ratio. SetRect divides the extent left after the bar by the ratio, truncating, and places a
 * SplitterBar widget between the children; the tests read the bar's geometry after FlushLayout.
 * Dragging the bar with the left button sets the ratio from the pointer, clamped to 0..1, lays out
 * again and tells the ISplitObserver. SetRatio tells the observer without clamping. A thickness of
 * 0 creates no bar.
 */
#include "RecordingSizeable.h"

#include "layout/FlushLayout.h"
#include "layout/HWndSizeable.h"
#include "layout/HorizontalSplitSizeable.h"
#include "layout/ISplitObserver.h"
#include "layout/SplitterBar.h"
#include "layout/VerticalSplitSizeable.h"

#include <QImage>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace torsanel {
namespace {

LayoutRect ToLayoutRect(const QRect& r) {
    // QRect::right() is left + width - 1, so the exclusive right edge of a LayoutRect is built
    // from the width instead.
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

class RecordingObserver final : public ISplitObserver {
  public:
    // Keeps every ratio it is told, in order, so a test can check both how many notifications came
    // and their values.
    void OnSplitChanged(SplitSizeable* split, float ratio) override {
        lastSplit = split;
        ratios.push_back(ratio);
    }

    SplitSizeable* lastSplit = nullptr;
    std::vector<float> ratios;
};

struct SplitCase {
    LayoutRect r;
    float ratio;
    LayoutRect first;
    LayoutRect bar;
    LayoutRect second;
};

TEST(HorizontalSplitSizeable, DividesTheWidthMinusTheBarByTheRatio) {
    // Second case worked out: 414 - 10 = 404, less the 4 px bar leaves 400; 400 * 0.25 = 100, so
    // the first child ends at 110, the bar takes 110..114 and the second child the rest.
    const SplitCase cases[] = {
        {{0, 0, 404, 100}, 0.5f, {0, 0, 200, 100}, {200, 0, 204, 100}, {204, 0, 404, 100}},
        {{10, 5, 414, 105}, 0.25f, {10, 5, 110, 105}, {110, 5, 114, 105}, {114, 5, 414, 105}},
        // 403 x 0.5 = 201.5, truncated.
        {{0, 0, 407, 100}, 0.5f, {0, 0, 201, 100}, {201, 0, 205, 100}, {205, 0, 407, 100}},
        // At the ends one child is empty (and so hidden); the bar stays at the edge.
        {{0, 0, 404, 100}, 1.0f, {0, 0, 400, 100}, {400, 0, 404, 100}, {404, 0, 404, 100}},
        {{0, 0, 404, 100}, 0.0f, {0, 0, 0, 100}, {0, 0, 4, 100}, {4, 0, 404, 100}},
    };
    for (const SplitCase& c : cases) {
        QWidget window;
        RecordingSizeable first;
        RecordingSizeable second;
        HorizontalSplitSizeable split(&window, &first, &second, 4, c.ratio);
        split.SetRect(c.r);
        // Flushed so that the bar's queued placement is applied before its geometry is read.
        FlushLayout();
        const SplitterBar* bar = window.findChild<SplitterBar*>();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(first.GetRect(), c.first) << c.r << " at " << c.ratio;
        EXPECT_EQ(second.GetRect(), c.second) << c.r << " at " << c.ratio;
        EXPECT_EQ(ToLayoutRect(bar->geometry()), c.bar) << c.r << " at " << c.ratio;
        // The bar stays shown even when one side is empty.
        EXPECT_FALSE(bar->isHidden());
    }
}

TEST(VerticalSplitSizeable, DividesTheHeightMinusTheBarByTheRatio) {
    // Same arithmetic on the height: at ratio 1.0 the second child gets 404..404, which is empty.
    const SplitCase cases[] = {
        {{0, 0, 100, 404}, 0.5f, {0, 0, 100, 200}, {0, 200, 100, 204}, {0, 204, 100, 404}},
        {{5, 10, 105, 414}, 0.25f, {5, 10, 105, 110}, {5, 110, 105, 114}, {5, 114, 105, 414}},
        {{0, 0, 100, 404}, 1.0f, {0, 0, 100, 400}, {0, 400, 100, 404}, {0, 404, 100, 404}},
    };
    for (const SplitCase& c : cases) {
        QWidget window;
        RecordingSizeable first;
        RecordingSizeable second;
        VerticalSplitSizeable split(&window, &first, &second, 4, c.ratio);
        split.SetRect(c.r);
        FlushLayout();
        const SplitterBar* bar = window.findChild<SplitterBar*>();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(first.GetRect(), c.first) << c.r << " at " << c.ratio;
        EXPECT_EQ(second.GetRect(), c.second) << c.r << " at " << c.ratio;
        EXPECT_EQ(ToLayoutRect(bar->geometry()), c.bar) << c.r << " at " << c.ratio;
    }
}

TEST(SplitSizeable, SetRatioTellsTheObserverAndLaysOutAgain) {
    struct Case {
        bool sideBySide;
        LayoutRect r;
        float ratio;
        LayoutRect first;
        LayoutRect second;
    };
    // The splits start at ratio 1.0, so the move to 0.5 or 0.25 is visible. Vertical case: 400 *
    // 0.25 = 100, so the second child starts at 100 + 4 = 104.
    const Case cases[] = {
        {true, {0, 0, 404, 100}, 0.5f, {0, 0, 200, 100}, {204, 0, 404, 100}},
        {false, {0, 0, 100, 404}, 0.25f, {0, 0, 100, 100}, {0, 104, 100, 404}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sideBySide ? "horizontal" : "vertical");
        QWidget window;
        RecordingSizeable first;
        RecordingSizeable second;
        RecordingObserver observer;
        std::unique_ptr<SplitSizeable> split;
        if (c.sideBySide)
            split = std::make_unique<HorizontalSplitSizeable>(&window, &first, &second, 4, 1.0f);
        else
            split = std::make_unique<VerticalSplitSizeable>(&window, &first, &second, 4, 1.0f);
        split->SetObserver(&observer);
        split->SetRect(c.r);
        FlushLayout();
        split->SetRatio(c.ratio);
        FlushLayout();
        // Exactly one value: neither construction nor SetRect notified the observer.
        EXPECT_EQ(observer.ratios, std::vector<float>{c.ratio});
        EXPECT_EQ(observer.lastSplit, split.get());
        EXPECT_EQ(first.GetRect(), c.first);
        EXPECT_EQ(second.GetRect(), c.second);
        // The setter does not clamp; only a drag does.
        split->SetRatio(1.5f);
        FlushLayout();
        // 1.5 is passed to the observer and kept as the ratio unchanged.
        EXPECT_EQ(observer.ratios.back(), 1.5f);
        EXPECT_EQ(split->GetRatio(), 1.5f);
    }
}

TEST(HorizontalSplitSizeable, WithoutABarLaysOutBothChildren) {
    QWidget window;
    RecordingSizeable first;
    RecordingSizeable second;
    // With thickness 0 the whole 400 px is split, so the halves meet at 200 with no gap.
    HorizontalSplitSizeable split(&window, &first, &second, 0, 0.5f);
    split.SetRect({0, 0, 400, 100});
    FlushLayout();
    EXPECT_EQ(window.findChild<SplitterBar*>(), nullptr);
    EXPECT_EQ(first.GetRect(), (LayoutRect{0, 0, 200, 100}));
    EXPECT_EQ(second.GetRect(), (LayoutRect{200, 0, 400, 100}));
}

TEST(SplitterBar, ShowsASizingCursorAndAGreyCentreLine) {
    struct Case {
        Qt::Orientation orientation;
        QSize size;
        Qt::CursorShape cursor;
        QPoint onLine;
        QPoint offLine;
    };
    // In a 4 px bar pixel 1 is the grey line and pixel 2 is not; in a 7 px bar pixel 2 is grey and
    // pixel 3 is not.
    const Case cases[] = {
        {Qt::Horizontal, {4, 50}, Qt::SizeHorCursor, {1, 25}, {2, 25}},
        {Qt::Vertical, {50, 4}, Qt::SizeVerCursor, {25, 1}, {25, 2}},
        {Qt::Horizontal, {7, 50}, Qt::SizeHorCursor, {2, 25}, {3, 25}},
    };
    for (const Case& c : cases) {
        QWidget window;
        // The callback is left empty, since nothing drags the bar here.
        SplitterBar bar(&window, c.orientation, [](QPoint) {});
        bar.resize(c.size);
        EXPECT_EQ(bar.cursor().shape(), c.cursor);
        const QImage image = bar.grab().toImage();
        EXPECT_EQ(image.pixelColor(c.onLine), QColor(192, 192, 192));
        EXPECT_NE(image.pixelColor(c.offLine), QColor(192, 192, 192));
    }
}

// A window with two panes side by side in a split whose rectangle does not start at the origin.
class SplitDragTest : public testing::Test {
  protected:
    // The split's rectangle is later given an offset from the window's origin, so the pointer
    // positions must be mapped through that offset.
    void SetUp() override {
        window.setGeometry(0, 0, 600, 120);
        left = new QWidget(&window);
        right = new QWidget(&window);
        leftItem = std::make_unique<HWndSizeable>(left);
        rightItem = std::make_unique<HWndSizeable>(right);
        split = std::make_unique<HorizontalSplitSizeable>(&window, leftItem.get(), rightItem.get(), 4, 0.5f);
        split->SetObserver(&observer);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    void LayOut(const LayoutRect& r) {
        split->SetRect(r);
        FlushLayout();
    }

    QWindow* Handle() { return window.windowHandle(); }

    QWidget window;
    QWidget* left = nullptr;
    QWidget* right = nullptr;
    std::unique_ptr<HWndSizeable> leftItem;
    std::unique_ptr<HWndSizeable> rightItem;
    RecordingObserver observer;
    std::unique_ptr<HorizontalSplitSizeable> split;
};

TEST_F(SplitDragTest, TheBarCentreFollowsThePointerAndTheObserverIsTold) {
    // 404 - 50 + 50... the rectangle is 404 wide from 50; less the bar that leaves 400, and half
    // of it puts the bar at 250..254.
    LayOut({50, 10, 454, 110});
    const SplitterBar* bar = window.findChild<SplitterBar*>();
    ASSERT_EQ(bar->geometry(), QRect(250, 10, 4, 100));

    // 252 is the middle of the bar, which runs from 250 to 254.
    QTest::mousePress(Handle(), Qt::LeftButton, {}, QPoint(252, 60));
    QTest::mouseMove(Handle(), QPoint(152, 60));
    // The checks fit (pointer - rect left - half bar) / (width - bar): (152 - 50 - 2) / 400 =
    // 0.25. One move gives one notification.
    EXPECT_EQ(observer.ratios, std::vector<float>{0.25f});
    EXPECT_EQ(left->geometry(), QRect(50, 10, 100, 100));
    EXPECT_EQ(bar->geometry(), QRect(150, 10, 4, 100));
    EXPECT_EQ(right->geometry(), QRect(154, 10, 300, 100));

    // 404 wide from 50, pointer at 252: exactly half.
    QTest::mouseMove(Handle(), QPoint(252, 60));
    // (252 - 50 - 2) / 400 = 0.5.
    EXPECT_EQ(observer.ratios.back(), 0.5f);
    EXPECT_EQ(bar->geometry(), QRect(250, 10, 4, 100));
    QTest::mouseRelease(Handle(), Qt::LeftButton, {}, QPoint(252, 60));
}

TEST_F(SplitDragTest, DraggingPastAnEndClampsAndHidesThatSideButKeepsTheBar) {
    LayOut({50, 10, 454, 110});
    const SplitterBar* bar = window.findChild<SplitterBar*>();

    QTest::mousePress(Handle(), Qt::LeftButton, {}, QPoint(252, 60));
    // (590 - 50 - 2) / 400 is above 1, so the ratio clamps to 1.0; the right pane gets an empty
    // rectangle and is hidden, while the bar sits at 450..454.
    QTest::mouseMove(Handle(), QPoint(590, 60));
    EXPECT_EQ(observer.ratios.back(), 1.0f);
    EXPECT_TRUE(right->isHidden());
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->geometry(), QRect(450, 10, 4, 100));

    // A pointer left of the rectangle gives a negative ratio, clamped to 0.0; the left pane is
    // hidden and the bar moves to the rectangle's left edge.
    QTest::mouseMove(Handle(), QPoint(5, 60));
    EXPECT_EQ(observer.ratios.back(), 0.0f);
    EXPECT_TRUE(left->isHidden());
    EXPECT_FALSE(right->isHidden());
    EXPECT_EQ(bar->geometry(), QRect(50, 10, 4, 100));

    // And back from the edge.
    QTest::mouseMove(Handle(), QPoint(252, 60));
    EXPECT_FALSE(left->isHidden());
    EXPECT_FALSE(right->isHidden());
    QTest::mouseRelease(Handle(), Qt::LeftButton, {}, QPoint(252, 60));
}

TEST_F(SplitDragTest, OnlyADragWithTheLeftButtonMovesTheBar) {
    LayOut({50, 10, 454, 110});
    const SplitterBar* bar = window.findChild<SplitterBar*>();

    // Moving over the bar with no button held does not start a drag.
    QTest::mouseMove(Handle(), QPoint(251, 60));
    QTest::mouseMove(Handle(), QPoint(252, 60));
    // A right-button press does not start a drag, so the move that follows changes nothing.
    QTest::mousePress(Handle(), Qt::RightButton, {}, QPoint(252, 60));
    QTest::mouseMove(Handle(), QPoint(152, 60));
    QTest::mouseRelease(Handle(), Qt::RightButton, {}, QPoint(152, 60));
    EXPECT_TRUE(observer.ratios.empty());
    EXPECT_EQ(bar->geometry(), QRect(250, 10, 4, 100));

    // After the release, moves no longer drag.
    QTest::mousePress(Handle(), Qt::LeftButton, {}, QPoint(252, 60));
    QTest::mouseMove(Handle(), QPoint(152, 60));
    QTest::mouseRelease(Handle(), Qt::LeftButton, {}, QPoint(152, 60));
    // The move after the release is not counted, so only the left-button drag's single 0.25 is
    // recorded.
    QTest::mouseMove(Handle(), QPoint(300, 60));
    EXPECT_EQ(observer.ratios, std::vector<float>{0.25f});
}

TEST_F(SplitDragTest, ASplitAsWideAsItsBarIgnoresDrags) {
    // The split is exactly as wide as its bar, which leaves 0 px to divide; the drag changes
    // nothing, no notification comes, and the ratio stays 0.5.
    LayOut({50, 10, 54, 110});
    const SplitterBar* bar = window.findChild<SplitterBar*>();
    ASSERT_EQ(bar->geometry(), QRect(50, 10, 4, 100));

    QTest::mousePress(Handle(), Qt::LeftButton, {}, QPoint(52, 60));
    QTest::mouseMove(Handle(), QPoint(200, 60));
    QTest::mouseRelease(Handle(), Qt::LeftButton, {}, QPoint(200, 60));
    EXPECT_TRUE(observer.ratios.empty());
    EXPECT_EQ(split->GetRatio(), 0.5f);
    EXPECT_EQ(bar->geometry(), QRect(50, 10, 4, 100));
}

TEST(VerticalSplitSizeable, TheBarFollowsAVerticalDrag) {
    QWidget window;
    window.setGeometry(0, 0, 200, 500);
    QWidget* top = new QWidget(&window);
    QWidget* bottom = new QWidget(&window);
    HWndSizeable topItem(top);
    HWndSizeable bottomItem(bottom);
    VerticalSplitSizeable split(&window, &topItem, &bottomItem, 4, 0.5f);
    RecordingObserver observer;
    split.SetObserver(&observer);
    // The rectangle starts at y = 50 and is 404 high, so at ratio 0.5 the bar takes 250..254.
    split.SetRect({0, 50, 200, 454});
    FlushLayout();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QWindow* handle = window.windowHandle();
    QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(100, 252));
    // (152 - 50 - 2) / 400 = 0.25: the top pane covers 50..150 and the bottom pane 154..454.
    QTest::mouseMove(handle, QPoint(100, 152));
    EXPECT_EQ(split.GetRatio(), 0.25f);
    EXPECT_EQ(top->geometry(), QRect(0, 50, 200, 100));
    EXPECT_EQ(bottom->geometry(), QRect(0, 154, 200, 300));
    // Above the split's top the ratio clamps to 0.0, and the top pane's empty rectangle hides it.
    QTest::mouseMove(handle, QPoint(100, 10));
    EXPECT_EQ(split.GetRatio(), 0.0f);
    EXPECT_TRUE(top->isHidden());
    QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(100, 10));
    // Both steps of the drag reached the observer, in order.
    EXPECT_EQ(observer.ratios, (std::vector<float>{0.25f, 0.0f})) << "a drag tells the observer too";
}

} // namespace
} // namespace torsanel
