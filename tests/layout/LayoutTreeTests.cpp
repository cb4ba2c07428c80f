/*
 * Tests the nodes of the layout tree. Each ISizeable gets a rectangle through SetRect and passes
 * rectangles on to its children. RecordingSizeable leaves keep the last rectangle they got, and
 * can append themselves to a shared order vector. The tests cover fractional placement, a header
 * band over a body, a group that hands the same rectangle to every child, and a shift to the
 * origin. In each case the node's own GetRect returns the rectangle it was given.
 */
#include "RecordingSizeable.h"

#include "layout/GenericSizeable.h"
#include "layout/GroupSizeable.h"
#include "layout/HeaderSizeable.h"
#include "layout/TranslateToOriginSizer.h"

#include <gtest/gtest.h>

namespace torsanel {
namespace {

// The placements in the order of their fields: position fraction x, y; position shift x, y; alignment
// fraction x, y; size pixels x, y; size fraction x, y.

struct GenericCase {
    const char* what;
    Placement p;
    LayoutRect parent;
    LayoutRect expected;
};

TEST(GenericSizeable, PlacesByFractionsShiftsAndAlignment) {
    // First case worked out: x = 0 * 300 + 8 = 8 and y = 1 * 200 - 8 = 192. Aligning by the full
    // 24 px height then puts the top at 168, giving {8, 168, 32, 192}. In the truncation cases,
    // edges are truncated toward zero after they are added up: -10.9 + 5 = -5.9 gives a right edge
    // of -5, and -0.5 + 5 = 4.5 gives a bottom of 4.
    const GenericCase cases[] = {
        {"bottom left, 8 in", {0, 1, 8, -8, 0, 1, 24, 24, 0, 0}, {0, 0, 300, 200}, {8, 168, 32, 192}},
        {"centred on the left edge", {0, 0.5f, 4, 0, 0, 0.5f, 16, 16, 0, 0}, {0, 0, 200, 28}, {4, 6, 20, 22}},
        {"full width less 70", {0, 0.5f, 24, 0, 0, 0.5f, -70, 22, 1, 0}, {0, 0, 200, 28}, {24, 3, 154, 25}},
        {"right, 24 in", {1, 0.5f, -24, 0, 1, 0.5f, 16, 16, 0, 0}, {0, 0, 200, 28}, {160, 6, 176, 22}},
        {"right, 4 in", {1, 0.5f, -4, 0, 1, 0.5f, 16, 16, 0, 0}, {0, 0, 200, 28}, {180, 6, 196, 22}},
        {"off the origin",
         {0.5f, 0.5f, 0, 0, 0.5f, 0.5f, 100, 60, 0, 0},
         {100, 50, 400, 250},
         {200, 120, 300, 180}},
        {"10.9 truncates to 10", {0, 0, 0, 0, 0, 0, 0, 0, 0.1f, 0.1f}, {0, 0, 109, 109}, {0, 0, 10, 10}},
        {"negatives toward zero", {0, 0, -10.9f, -0.5f, 0, 0, 5, 5, 0, 0}, {0, 0, 100, 100}, {-10, 0, -5, 4}},
        {"inverted parent", {0, 0, 0, 0, 0, 0, 0, 0, 1, 1}, {50, 50, 10, 20}, {50, 50, 10, 20}},
    };
    for (const GenericCase& c : cases) {
        RecordingSizeable child;
        GenericSizeable item(&child, c.p);
        item.SetRect(c.parent);
        EXPECT_EQ(child.GetRect(), c.expected) << c.what;
        // The node reports the parent rectangle it was given, not the placement it handed on.
        EXPECT_EQ(item.GetRect(), c.parent) << c.what;
    }
}

TEST(HeaderSizeable, GivesTheBandOnTopAndTheRestBelow) {
    struct Case {
        LayoutRect parent;
        int height;
        LayoutRect top;
        LayoutRect body;
    };
    // The body starts at top plus the band height. A zero band leaves an empty top and the whole
    // rectangle to the body.
    const Case cases[] = {
        {{0, 0, 200, 100}, 28, {0, 0, 200, 28}, {0, 28, 200, 100}},
        {{10, 20, 210, 220}, 17, {10, 20, 210, 37}, {10, 37, 210, 220}},
        {{0, 0, 200, 100}, 0, {0, 0, 200, 0}, {0, 0, 200, 100}},
        // A band higher than the rectangle: the body is inverted and so hidden.
        {{0, 0, 200, 10}, 28, {0, 0, 200, 28}, {0, 28, 200, 10}},
    };
    for (const Case& c : cases) {
        std::vector<const RecordingSizeable*> order;
        RecordingSizeable top(&order);
        RecordingSizeable body(&order);
        HeaderSizeable header(&top, &body, c.height);
        header.SetRect(c.parent);
        EXPECT_EQ(top.GetRect(), c.top) << "height " << c.height;
        EXPECT_EQ(body.GetRect(), c.body) << "height " << c.height;
        // The band is laid out before the body.
        EXPECT_EQ(order, (std::vector<const RecordingSizeable*>{&top, &body}));
    }
}

TEST(GroupSizeable, GivesEveryChildTheSameRectangleInOrder) {
    std::vector<const RecordingSizeable*> order;
    RecordingSizeable a(&order);
    RecordingSizeable b(&order);
    RecordingSizeable c(&order);
    GroupSizeable group;
    // Added in the order b, a, c, which differs from construction order, so the check shows that
    // SetRect visits children in the order they were added.
    group.Add(&b);
    group.Add(&a);
    group.Add(&c);
    group.SetRect({1, 2, 3, 4});
    EXPECT_EQ(order, (std::vector<const RecordingSizeable*>{&b, &a, &c}));
    for (const RecordingSizeable* child : order)
        EXPECT_EQ(child->GetRect(), (LayoutRect{1, 2, 3, 4}));
}

TEST(TranslateToOriginSizer, MovesTheRectangleToTheOrigin) {
    RecordingSizeable child;
    TranslateToOriginSizer sizer(&child);
    sizer.SetRect({100, 50, 400, 250});
    // Shifted by (-100, -50): right becomes 400 - 100 = 300 and bottom becomes 250 - 50 = 200.
    EXPECT_EQ(child.GetRect(), (LayoutRect{0, 0, 300, 200}));
    EXPECT_EQ(sizer.GetRect(), (LayoutRect{100, 50, 400, 250}));
}

} // namespace
} // namespace torsanel
