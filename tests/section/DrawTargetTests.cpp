// The plane-to-pixel mapping shared by drawing and picking, and the hit test.
#include "support/SectionFixtures.h"

#include "scene/RootSceneNode.h"
#include "section/HitTestDrawTarget.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace torsanel {
namespace {

using test::RecordingTarget;

// The cases trace pixel = (width / 2 + s * scale, height / 2 - t * scale), with the sum truncated
// toward zero. For example, scale 2 and (3, -4) on 200 by 100 gives 100 + 6 = 106 and 50 + 8 = 58.
// In the last row, 1e6 * 4096 is about 4.1e9, which does not fit in 32 bits, so the pixel is held
// at 1 << 30.
TEST(DrawTarget, MapsPlanePointsToPixels) {
    struct Case {
        int width, height;
        float scale;
        PlanePoint p;
        PixelPoint expected;
    };
    const Case cases[] = {
        {200, 100, 1.0f, {0, 0}, {100, 50}},
        {200, 100, 1.0f, {1, 1}, {101, 49}},    // right and up
        {201, 101, 1.0f, {0, 0}, {100, 50}},    // halves rounded down
        {200, 100, 1.0f, {-0.5f, 0}, {99, 50}}, // 99.5 truncates toward zero
        {200, 100, 2.0f, {3, -4}, {106, 58}},
        {200, 100, 4096.0f, {1e6f, 0}, {1073741824, 50}}, // far beyond: held at a bound, still defined
    };
    for (const Case& c : cases) {
        RecordingTarget target(c.width, c.height);
        target.SetScale(c.scale);
        EXPECT_EQ(target.ToPixel(c.p), c.expected) << c.p.s << "," << c.p.t << " at " << c.scale;
    }
    // The expected ends imply a default target of 200 by 100 at scale 1. DrawLine maps both plane
    // ends through ToPixel before recording them.
    RecordingTarget target;
    target.DrawLine({0, 0}, {1, 1});
    ASSERT_EQ(target.lines.size(), 1u);
    EXPECT_EQ(target.lines[0].a, (PixelPoint{100, 50}));
    EXPECT_EQ(target.lines[0].b, (PixelPoint{101, 49}));
}

// The rows show that a hit needs the point's squared distance to the segment to be at most 4,
// measured only within the band the segment spans. The diagonal (21, 19) is 2 squared from y = x
// and hits, while (23, 19) is 8 and misses. A point past an end misses even one pixel away. A
// zero-length line never hits, and a line wholly outside the target misses even beside a border
// point.
TEST(HitTest, LinesNearTheTestPoint) {
    struct Case {
        const char* name;
        PixelPoint a, b, p;
        bool hit;
    };
    // A 100 x 100 target, tolerance 2 pixels (squared 4).
    const Case cases[] = {
        {"on the line", {10, 10}, {30, 10}, {20, 10}, true},
        {"exactly the tolerance away", {10, 10}, {30, 10}, {20, 12}, true},
        {"just beyond the tolerance", {10, 10}, {30, 10}, {20, 13}, false},
        {"diagonal, within", {10, 10}, {30, 30}, {21, 19}, true},
        {"diagonal, beyond", {10, 10}, {30, 30}, {23, 19}, false},
        {"at an end", {10, 10}, {30, 10}, {10, 10}, true},
        {"near an end but before the band", {10, 10}, {30, 10}, {9, 10}, false},
        {"near the other end but beyond the band", {10, 10}, {30, 10}, {31, 11}, false},
        {"zero length, on its point", {10, 10}, {10, 10}, {10, 10}, false},
        {"wholly left of the target", {-5, 10}, {-1, 10}, {0, 10}, false},
        {"wholly above the target", {10, -5}, {20, -1}, {15, 0}, false},
        {"wholly right of the target", {100, 10}, {104, 10}, {99, 10}, false},
        {"wholly below the target", {10, 100}, {20, 100}, {15, 99}, false},
        {"crossing the border counts", {-5, 10}, {5, 10}, {0, 10}, true},
        {"long lines do not overflow", {-1000000, 50}, {1000000, 50}, {50, 51}, true},
    };
    RootSceneNode node;
    const ISceneNode* structure = &node;
    for (const Case& c : cases) {
        // The constructor takes width, height, the test point and the tolerance in pixels. A new
        // target per case keeps earlier hits from carrying over.
        HitTestDrawTarget target(100, 100, c.p, 2);
        target.BeginNode(structure);
        target.DrawPixelLine(c.a, c.b);
        EXPECT_EQ(target.First() != nullptr, c.hit) << c.name;
    }
}

TEST(HitTest, LinesWhoseEndsWereHeldFarOutside) {
    // The mapping holds pixel coordinates at this bound, as it does at the largest zoom for the ends of
    // long lines; the squares of such lines exceed 64 bits.
    constexpr std::int32_t kHeld = 1 << 30;
    // With ends at the 32-bit extremes, even the coordinate differences reach 2^32 - 1, beyond the
    // int32 range.
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    struct Case {
        const char* name;
        PixelPoint a, b, p;
        bool hit;
    };
    // In the slanted rows the line passes close to y = x + 2 near the target, so at x = 57 it is
    // about y = 59. Thus (57, 62) is about 3 / sqrt(2), or 2.1 pixels, away and misses, while (57,
    // 61) is about 1.4 away and hits. On the other diagonal y = -x, (1, 1) is 2 squared away and
    // hits, while (2, 1) is 4.5 and misses.
    const Case cases[] = {
        {"a diagonal through the point", {-kHeld, -kHeld}, {kHeld, kHeld}, {50, 50}, true},
        {"a diagonal, the tolerance away", {-kHeld, -kHeld}, {kHeld, kHeld}, {50, 52}, true},
        {"a diagonal, beyond the tolerance", {-kHeld, -kHeld}, {kHeld, kHeld}, {50, 53}, false},
        {"the other diagonal", {-kHeld, kHeld}, {kHeld, -kHeld}, {1, 1}, true},
        {"the other diagonal, beyond", {-kHeld, kHeld}, {kHeld, -kHeld}, {2, 1}, false},
        {"a diagonal ending at the point", {50, 50}, {kHeld, kHeld}, {50, 50}, true},
        {"a horizontal line, exactly the tolerance away", {-kHeld, 50}, {kHeld, 50}, {50, 52}, true},
        {"a horizontal line, just beyond", {-kHeld, 50}, {kHeld, 50}, {50, 53}, false},
        {"a slanted line, just beyond", {-kHeld, -kHeld + 7}, {kHeld, kHeld - 3}, {57, 62}, false},
        {"a slanted line, within", {-kHeld, -kHeld + 7}, {kHeld, kHeld - 3}, {57, 61}, true},
        {"ends anywhere in 32 bits", {kMin, kMin}, {kMax, kMax}, {50, 50}, true},
        {"ends anywhere in 32 bits, beyond", {kMin, kMin}, {kMax, kMax}, {50, 53}, false},
        {"a horizontal line over all 32 bits", {kMin, 50}, {kMax, 50}, {50, 51}, true},
        {"wholly right of the target, far out", {kMax - 1, 10}, {kMax, 10}, {99, 10}, false},
    };
    RootSceneNode node;
    const ISceneNode* structure = &node;
    for (const Case& c : cases) {
        HitTestDrawTarget target(100, 100, c.p, 2);
        target.BeginNode(structure);
        target.DrawPixelLine(c.a, c.b);
        EXPECT_EQ(target.First() != nullptr, c.hit) << c.name;
    }
}

// The first node is hit by two lines but is listed once. The second node's line lies far from (50,
// 50), and the third node's line passes one pixel away.
TEST(HitTest, RecordsStructuresOnceInDrawingOrder) {
    RootSceneNode a, b, c;
    const ISceneNode* first = &a;
    const ISceneNode* second = &b;
    const ISceneNode* third = &c;
    HitTestDrawTarget target(100, 100, {50, 50}, 2);
    // Lines before any node are nobody's.
    target.DrawPixelLine({40, 50}, {60, 50});
    target.BeginNode(first);
    target.DrawPixelLine({40, 50}, {60, 50});
    target.DrawPixelLine({50, 40}, {50, 60});
    target.BeginNode(second);
    target.DrawPixelLine({0, 0}, {10, 0});
    target.BeginNode(third);
    target.DrawPixelLine({40, 51}, {60, 51});
    EXPECT_EQ(target.Hits(), (std::vector<const ISceneNode*>{first, third}));
    EXPECT_EQ(target.First(), first) << "the first drawn wins";
}

// Each pick builds a fresh target, so every point is tested alone. At scale 3 the plane end (10,
// 0) maps to 50 + 30 = 80. From (81, 52) the nearest end is 5 squared away, and (65, 53) is 3
// pixels from the line, so both miss.
TEST(HitTest, UsesTheSameMappingAsDrawing) {
    RootSceneNode a;
    const ISceneNode* structure = &a;
    // The plane line from (0, 0) to (10, 0) at scale 3 runs from pixel (50, 50) to (80, 50).
    const auto pick = [&](PixelPoint p) {
        HitTestDrawTarget target(100, 100, p, 2);
        target.SetScale(3.0f);
        target.BeginNode(structure);
        target.DrawLine({0, 0}, {10, 0});
        return target.First() != nullptr;
    };
    EXPECT_TRUE(pick({80, 52}));
    EXPECT_FALSE(pick({81, 52}));
    EXPECT_FALSE(pick({65, 53}));
}

} // namespace
} // namespace torsanel
