/*
 * Tests the queue of window moves. QueueWindowMove, or SetRect on an HWndSizeable, records a
 * LayoutRect for a widget. FlushLayout applies the records as geometry, turning the exclusive
 * right and bottom edges into a width and height, and hides widgets whose rectangle is empty or
 * inverted. UpdateMovedWindows then repaints the windows that the last flush showed. PaintLog's
 * event filter records which watched widgets paint and in what order, which is how the tests see
 * that order.
 */
#include "PaintLog.h"
#include "RecordingSizeable.h"

#include "layout/FlushLayout.h"
#include "layout/HWndSizeable.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace torsanel {
namespace {

class FlushLayoutTest : public testing::Test {
  protected:
    void SetUp() override {
        // The window must be shown and exposed, or its children receive no paint events for
        // PaintLog to record.
        window.setGeometry(0, 0, 300, 200);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Paints whatever is still waiting to be painted, then forgets it, so that only the next
    // repaints are logged.
    void SettlePaints() {
        // repaint paints synchronously, so any paint still pending is used up here before the log
        // is cleared.
        window.repaint();
        log.painted.clear();
    }

    QWidget window;
    PaintLog log;
};

TEST_F(FlushLayoutTest, HidesOnEmptyOrInvertedRectanglesAndShowsAgain) {
    QWidget* child = new QWidget(&window);
    HWndSizeable item(child);
    // Each rectangle is left, top, right, bottom; any case where right is not past left, or bottom
    // is not past top, should hide the widget.
    const LayoutRect hiding[] = {
        {5, 5, 5, 50},  // no width
        {5, 5, 50, 5},  // no height
        {50, 5, 5, 50}, // right left of left
        {5, 50, 50, 5}, // bottom above top
        {0, 0, 0, 0},
    };
    for (const LayoutRect& r : hiding) {
        // Shows the child again before each case, so every hiding case starts from a visible
        // widget; {2, 3, 12, 18} becomes a QRect of width 12 - 2 = 10 and height 18 - 3 = 15.
        item.SetRect({2, 3, 12, 18});
        FlushLayout();
        ASSERT_TRUE(child->isVisible());
        EXPECT_EQ(child->geometry(), QRect(2, 3, 10, 15));

        item.SetRect(r);
        FlushLayout();
        // Streaming r uses the operator<< for LayoutRect from RecordingSizeable.h.
        EXPECT_TRUE(child->isHidden()) << r;
    }
}

TEST_F(FlushLayoutTest, KeepsQueueOrderWithinAParentAndTheLastRecordWins) {
    QWidget* a = new QWidget(&window);
    QWidget* b = new QWidget(&window);
    log.Watch(a);
    log.Watch(b);
    QueueWindowMove(a, {0, 0, 10, 10});
    QueueWindowMove(b, {20, 0, 30, 10});
    // Widget a is queued twice: its geometry takes the later rectangle, 55 - 40 = 15 wide.
    QueueWindowMove(a, {40, 0, 55, 10});
    FlushLayout();
    EXPECT_EQ(a->geometry(), QRect(40, 0, 15, 10));
    EXPECT_EQ(b->geometry(), QRect(20, 0, 10, 10));

    // The moved windows repaint in the order they were moved.
    SettlePaints();
    UpdateMovedWindows();
    // The log shows a twice, once for each of its queued records, and in queue order.
    EXPECT_EQ(log.painted, (std::vector<QObject*>{a, b, a}));
}

TEST_F(FlushLayoutTest, GroupsWindowsByParentKeepingTheirOrder) {
    QWidget* p = new QWidget(&window);
    QWidget* q = new QWidget(&window);
    // Two separately shown parents, so the queued children fall into two groups.
    p->setGeometry(0, 0, 150, 200);
    q->setGeometry(150, 0, 150, 200);
    p->show();
    q->show();
    QWidget* p1 = new QWidget(p);
    QWidget* p2 = new QWidget(p);
    QWidget* q1 = new QWidget(q);
    QWidget* q2 = new QWidget(q);
    for (QWidget* w : {p1, p2, q1, q2})
        log.Watch(w);
    // The queue interleaves the two parents; within p, p2 comes before p1.
    QueueWindowMove(p2, {0, 0, 10, 10});
    QueueWindowMove(q1, {0, 20, 10, 30});
    QueueWindowMove(p1, {0, 40, 10, 50});
    QueueWindowMove(q2, {0, 60, 10, 70});
    FlushLayout();
    EXPECT_EQ(p2->geometry(), QRect(0, 0, 10, 10));
    EXPECT_EQ(q1->geometry(), QRect(0, 20, 10, 10));
    EXPECT_EQ(p1->geometry(), QRect(0, 40, 10, 10));
    EXPECT_EQ(q2->geometry(), QRect(0, 60, 10, 10));

    SettlePaints();
    UpdateMovedWindows();
    const std::vector<QObject*> pFirst{p2, p1, q1, q2};
    const std::vector<QObject*> qFirst{q1, q2, p2, p1};
    // Either parent's group may come first, but each group keeps its own queue order.
    EXPECT_TRUE(log.painted == pFirst || log.painted == qFirst);
}

TEST_F(FlushLayoutTest, RepaintsOnlyWindowsShownByTheLastFlushAndOnlyOnce) {
    QWidget* shown = new QWidget(&window);
    QWidget* hidden = new QWidget(&window);
    QWidget* earlier = new QWidget(&window);
    for (QWidget* w : {shown, hidden, earlier})
        log.Watch(w);
    // This widget is moved and flushed before the second batch, so it counts as moved by an
    // earlier flush.
    QueueWindowMove(earlier, {0, 0, 10, 10});
    FlushLayout();
    QueueWindowMove(shown, {0, 20, 10, 30});
    // Zero width (0 to 0), so this flush hides the widget and it is not repainted.
    QueueWindowMove(hidden, {0, 40, 0, 50});
    FlushLayout();

    SettlePaints();
    UpdateMovedWindows();
    EXPECT_EQ(log.painted, (std::vector<QObject*>{shown}));
    // A second call repaints nothing more, because the first call used up the list.
    UpdateMovedWindows();
    EXPECT_EQ(log.painted, (std::vector<QObject*>{shown}));
}

TEST_F(FlushLayoutTest, SkipsAWindowDeletedAfterItWasQueued) {
    QWidget* gone = new QWidget(&window);
    QWidget* kept = new QWidget(&window);
    QueueWindowMove(gone, {0, 0, 10, 10});
    QueueWindowMove(kept, {20, 0, 30, 10});
    // The widget is deleted while its record is still queued; the flush and update must pass over
    // it and still place kept at (20, 0) with size 10 x 10.
    delete gone;
    FlushLayout();
    UpdateMovedWindows();
    EXPECT_EQ(kept->geometry(), QRect(20, 0, 10, 10));
}

} // namespace
} // namespace torsanel
