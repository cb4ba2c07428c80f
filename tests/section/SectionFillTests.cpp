// Filled sections: the cut joined into loops and open chains, the even-odd rule per structure, the
// order of fills and outlines, and what a point inside a region picks.
#include "support/SectionFixtures.h"

#include "section/HitTestDrawTarget.h"
#include "section/MeshSectionNode.h"
#include "section/PixelLoops.h"
#include "section/SectionOutline.h"
#include "section/SectionSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>

namespace torsanel {
namespace {

using test::CubeAt;
using test::HollowCubeAt;
using test::MakeMesh;
using test::RecordingTarget;
using test::SectionScene;
using test::Transverse;

using Edge = std::pair<std::tuple<float, float, float>, std::tuple<float, float, float>>;

// Adding 0.0f turns a -0 coordinate into +0, so one point yields one key whichever zero it
// carries. The two ends are then put in order, so a segment and its reverse give the same edge.
Edge Undirected(Vec3 a, Vec3 b) {
    auto ka = std::make_tuple(a.x + 0.0f, a.y + 0.0f, a.z + 0.0f);
    auto kb = std::make_tuple(b.x + 0.0f, b.y + 0.0f, b.z + 0.0f);
    return ka < kb ? Edge{ka, kb} : Edge{kb, ka};
}

// Every segment of non-zero length must come out as exactly one step of one run.
void ExpectEverySegmentOnce(const std::vector<Vec3>& segments, const SectionOutline& outline,
                            const char* name) {
    // Each segment of the cut and each step of the outline becomes an undirected edge. Sorting
    // both lists and comparing them checks the counts as well: a segment dropped or walked twice
    // makes the lists differ.
    std::vector<Edge> in, out;
    for (std::size_t k = 0; k + 1 < segments.size(); k += 2) {
        // Zero-length segments are left out here, since the outline has no step for them.
        if (!(segments[k] == segments[k + 1]))
            in.push_back(Undirected(segments[k], segments[k + 1]));
    }
    for (const SectionOutline::Run& run : outline.runs) {
        // A run's points lie at run.first onward in the shared outline.points array.
        const Vec3* p = outline.points.data() + run.first;
        for (std::uint32_t i = 0; i + 1 < run.count; ++i)
            out.push_back(Undirected(p[i], p[i + 1]));
        // A closed run does not repeat its first point, so its closing step is added here. A
        // closed square of 4 points gives 3 steps plus this one, matching its 4 segments.
        if (run.closed)
            out.push_back(Undirected(p[run.count - 1], p[0]));
    }
    std::sort(in.begin(), in.end());
    std::sort(out.begin(), out.end());
    EXPECT_EQ(in, out) << name;
}

TEST(JoinSegments, JoinsLoopsAndChainsWhateverTheOrderAndDirection) {
    const Vec3 a{0, 0, 0}, b{1, 0, 0}, c{1, 1, 0}, d{0, 1, 0};
    const Vec3 e{2, 1, 0}, f{2, 2, 0}, g{1, 2, 0};
    struct Case {
        const char* name;
        std::vector<Vec3> segments;
        // Closed runs count each corner once. "A chain running into a loop" a-b-c then c-e-f-c
        // expects the open run a, b, c and the closed run c, e, f.
        std::vector<std::pair<std::uint32_t, bool>> runs; // points and closed, in any order
    };
    const Case cases[] = {
        {"a square head to tail", {a, b, b, c, c, d, d, a}, {{4, true}}},
        {"a square scrambled, half its segments turned", {c, d, a, b, a, d, c, b}, {{4, true}}},
        {"two squares", {a, b, b, c, c, d, d, a, c, e, e, f, f, g, g, c}, {{4, true}, {4, true}}},
        {"two squares touching at a corner",
         {a, b, c, e, b, c, f, g, c, d, g, c, d, a, e, f},
         {{4, true}, {4, true}}},
        {"a chain begun in its middle runs end to end", {b, c, a, b, d, c}, {{4, false}}},
        {"a chain running into a loop", {a, b, b, c, c, e, e, f, f, c}, {{3, false}, {3, true}}},
        {"a loop with a tail begun in the loop", {c, e, e, f, f, c, b, c, a, b}, {{3, false}, {3, true}}},
        {"three segments at one point leave chains", {a, b, b, c, b, e}, {{3, false}, {2, false}}},
        {"zero-length segments are left out", {a, b, b, b, b, c, c, d, d, a, d, d}, {{4, true}}},
        {"minus zero meets plus zero", {a, b, b, c, c, d, d, Vec3{-0.0f, -0.0f, 0}}, {{4, true}}},
        {"nothing", {}, {}},
    };
    // Runs are compared as sorted (count, closed) pairs, so the order and start point JoinSegments
    // picks for its runs do not matter.
    for (const Case& test : cases) {
        const SectionOutline outline = JoinSegments(test.segments);
        std::vector<std::pair<std::uint32_t, bool>> runs;
        for (const SectionOutline::Run& run : outline.runs)
            runs.emplace_back(run.count, run.closed);
        std::sort(runs.begin(), runs.end());
        std::vector<std::pair<std::uint32_t, bool>> expected = test.runs;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(runs, expected) << test.name;
        ExpectEverySegmentOnce(test.segments, outline, test.name);
    }
}

// The 2 x 3 rectangle (area 6) beats the 1 x 1 square whichever way each is wound. A single open
// segment forms no loop and gives 0.
TEST(JoinSegments, LargestLoopAreaIsSeenInThePlane) {
    // A 2 x 3 rectangle and a 1 x 1 square, one wound each way, in z = 0.
    const std::vector<Vec3> segments = {{0, 0, 0}, {2, 0, 0}, {2, 0, 0}, {2, 3, 0}, {2, 3, 0}, {0, 3, 0},
                                        {0, 3, 0}, {0, 0, 0}, {5, 5, 0}, {5, 6, 0}, {5, 6, 0}, {6, 6, 0},
                                        {6, 6, 0}, {6, 5, 0}, {6, 5, 0}, {5, 5, 0}};
    const SectionOutline outline = JoinSegments(segments);
    EXPECT_DOUBLE_EQ(LargestLoopArea(outline, Transverse()), 6.0);
    EXPECT_DOUBLE_EQ(LargestLoopArea(JoinSegments({{0, 0, 0}, {1, 0, 0}}), Transverse()), 0.0) << "no loop";
}

TEST(InsideEvenOdd, LoopsWithinLoopsAreHoles) {
    PixelLoops loops;
    // A 20 x 20 square with a 10 x 10 hole, the hole wound the same way (the rule ignores winding).
    loops.points = {{0, 0}, {20, 0}, {20, 20}, {0, 20}, {5, 5}, {15, 5}, {15, 15}, {5, 15}};
    loops.sizes = {4, 4};
    // (2, 10) crosses only the outer square's edge, so it is inside. (10, 10) crosses both
    // squares, which is an even count, so it is in the hole.
    EXPECT_TRUE(InsideEvenOdd(loops, {2, 10}));
    EXPECT_TRUE(InsideEvenOdd(loops, {17, 17}));
    EXPECT_FALSE(InsideEvenOdd(loops, {10, 10})) << "the hole";
    EXPECT_FALSE(InsideEvenOdd(loops, {25, 10}));
    EXPECT_FALSE(InsideEvenOdd(loops, {-1, 10}));
    // Coordinates at the draw target's limits (2^30) do not overflow.
    const std::int32_t big = 1073741824;
    loops.points = {{-big, -big}, {big, -big}, {big, big}, {-big, big}};
    loops.sizes = {4};
    EXPECT_TRUE(InsideEvenOdd(loops, {3, 7}));
    // With no loops there is nothing to be inside.
    EXPECT_FALSE(InsideEvenOdd(PixelLoops{}, {0, 0}));
}

// A vertical sheet in x = 0, across the plane z = 0 from y = -20 to 20: its cut is an open line.
MeshData Sheet() {
    // Both triangles cross z = 0, so the cut is two segments forming one open run from (0, -20, 0)
    // to (0, 20, 0). It is drawn as a line and has no loop to fill.
    return MakeMesh({{0, -20, -10}, {0, 20, -10}, {0, 20, 10}, {0, -20, 10}}, {0, 1, 2, 0, 2, 3});
}

// In a 200 x 200 target at scale 1 the plane z = 0 shows (x, y) at pixel (100 + x, 100 - y).
const ISceneNode* PickAt(const SectionSet& set, PixelPoint p) {
    // For example, pixel (112, 100) is the point (12, 0) in the plane.
    HitTestDrawTarget target(200, 200, p, 2);
    set.DrawAll(target, Transverse());
    return target.Picked();
}

TEST(SectionFill, FillRuleAndInnermostPickOnHandMadeMeshes) {
    struct Structure {
        const char* name;
        MeshData mesh;
    };
    struct Pick {
        PixelPoint point;
        const char* expected; // null: nothing
    };
    struct Case {
        const char* name;
        std::vector<Structure> structures;
        std::vector<Pick> picks;
    };
    // The ring's outer and inner squares have half-sides 20 and 12, and the core has half-side 5.
    // So (115, 100), at x = 15, falls in the ring, and (108, 100), at x = 8, falls between the
    // core and the ring.
    const std::vector<Case> cases = {
        {"a ring: its hole stays open",
         {{"Ring", HollowCubeAt({0, 0, 0}, 20, 12)}},
         {{{115, 100}, "Ring"}, {{100, 85}, "Ring"}, {{100, 100}, nullptr}, {{130, 100}, nullptr}}},
        {"a ring with a core in its hole",
         {{"Ring", HollowCubeAt({0, 0, 0}, 20, 12)}, {"Core", CubeAt({0, 0, 0}, 5)}},
         {{{115, 100}, "Ring"}, {{100, 100}, "Core"}, {{108, 100}, nullptr}}},
        {"nested boxes: the inner one wins inside it",
         {{"Big", CubeAt({0, 0, 0}, 40)}, {"Small", CubeAt({0, 0, 0}, 10)}},
         {{{100, 100}, "Small"}, {{130, 100}, "Big"}, {{100, 70}, "Big"}, {{150, 100}, nullptr}}},
        {"nested boxes listed the other way round",
         {{"Small", CubeAt({0, 0, 0}, 10)}, {"Big", CubeAt({0, 0, 0}, 40)}},
         {{{100, 100}, "Small"}, {{130, 100}, "Big"}}},
        {"near an outline the line rule holds",
         {{"Big", CubeAt({0, 0, 0}, 40)}, {"Small", CubeAt({0, 0, 0}, 10)}},
         // Outside Small but within two pixels of its edge; inside Big next to its own edge; just out.
         {{{112, 100}, "Small"}, {{139, 100}, "Big"}, {{142, 100}, "Big"}, {{143, 100}, nullptr}}},
        {"an open sheet is a line, never a region",
         {{"Sheet", Sheet()}},
         {{{100, 100}, "Sheet"}, {{102, 90}, "Sheet"}, {{105, 100}, nullptr}, {{95, 100}, nullptr}}},
        {"a sheet across a box: the line wins near it, the box elsewhere",
         {{"Box", CubeAt({0, 0, 0}, 30)}, {"Sheet", Sheet()}},
         {{{101, 100}, "Sheet"}, {{110, 100}, "Box"}}},
    };
    for (const Case& c : cases) {
        SectionScene scene;
        for (const Structure& s : c.structures)
            scene.Add(s.name, s.mesh);
        SectionSet set;
        set.Rebuild(&scene.root, Transverse());
        // Every hand-made structure here crosses z = 0, so each must give a node.
        ASSERT_EQ(set.Nodes().size(), c.structures.size()) << c.name;
        for (const Pick& pick : c.picks) {
            const ISceneNode* found = PickAt(set, pick.point);
            EXPECT_EQ(found ? found->Describe() : std::string("nothing"),
                      pick.expected ? std::string(pick.expected) : std::string("nothing"))
                << c.name << " at " << pick.point.x << "," << pick.point.y;
        }
    }
}

TEST(SectionFill, HiddenStructuresAreNeitherFilledNorPicked) {
    SectionScene scene;
    scene.Add("Big", CubeAt({0, 0, 0}, 40));
    RenderSceneNode* small = scene.Add("Small", CubeAt({0, 0, 0}, 10));
    SectionSet set;
    set.Rebuild(&scene.root, Transverse());
    // The node is hidden only after Rebuild, so both nodes exist. The pick must come from Big, and
    // only Big counts as visible.
    small->visible = false;
    EXPECT_EQ(PickAt(set, {100, 100})->Describe(), "Big");
    EXPECT_EQ(set.VisibleCount(), 1u);
}

TEST(SectionFill, FillsLargestFirstThenEveryOutlineTheSelectionLast) {
    // The colours 1 to 4 let the log tell the structures apart.
    SectionScene scene;
    RenderSceneNode* small = scene.Add("Small", CubeAt({0, 0, 0}, 10), {1, 1, 1});
    scene.Add("Sheet", Sheet(), {2, 2, 2});
    scene.Add("Ring", HollowCubeAt({0, 0, 0}, 50, 30), {3, 3, 3});
    scene.Add("Big", CubeAt({0, 0, 0}, 25), {4, 4, 4});
    small->SetHighlighted(true);
    SectionSet set;
    set.Rebuild(&scene.root, Transverse());

    RecordingTarget target(200, 200);
    set.DrawAll(target, Transverse());
    // The fills are ordered by their largest loop: the ring's outer square (100 x 100 pixels),
    // then Big (50 x 50), then Small (20 x 20). The outlines then follow in the order the
    // structures were added, except Small, which is highlighted and comes last.
    EXPECT_EQ(target.log, (std::vector<std::string>{// Fills, the largest loop first; the open sheet has none.
                                                    "fill 3,3,3", "begin Ring", "loops 2",              //
                                                    "fill 4,4,4", "begin Big", "loops 1",               //
                                                    "fill highlighted 1,1,1", "begin Small", "loops 1", //
                                                    "colour 2,2,2", "begin Sheet",                      //
                                                    "colour 3,3,3", "begin Ring",                       //
                                                    "colour 4,4,4", "begin Big",                        //
                                                    "highlighted 1,1,1", "begin Small"}));              //
    ASSERT_EQ(target.fills.size(), 3u);
    // The ring's two loops, two points on each side of each square: a square of side 100 pixels round
    // one of side 60.
    const PixelLoops& ring = target.fills[0].loops;
    // Each square in this cut has 8 points, two on each side.
    EXPECT_EQ(ring.sizes, (std::vector<std::uint32_t>{8, 8}));
    // At pixel x = 140 the plane's x is 40, between the hole's edge at 30 and the outer edge at
    // 50, so the point is in the ring. At pixel x = 120 the plane's x is 20, which is in the hole.
    EXPECT_TRUE(InsideEvenOdd(ring, {100 + 40, 100}));
    EXPECT_FALSE(InsideEvenOdd(ring, {100 + 20, 100}));
    const auto [xMin, xMax] = std::minmax_element(ring.points.begin(), ring.points.end(),
                                                  [](PixelPoint p, PixelPoint q) { return p.x < q.x; });
    // The outer half-side of 50 maps to pixels 100 - 50 and 100 + 50.
    EXPECT_EQ(xMin->x, 50);
    EXPECT_EQ(xMax->x, 150);
    // Every line is drawn after every fill.
    EXPECT_EQ(target.lines.size(), 2u + 16u + 8u + 8u);
}

TEST(SectionFill, LoopsTooSmallToSeeAreNotFilled) {
    SectionScene scene;
    // The speck is 0.4 wide, so at scale 1 the whole of it falls on one pixel.
    scene.Add("Speck", CubeAt({0.5f, 0.5f, 0}, 0.2f));
    SectionSet set;
    set.Rebuild(&scene.root, Transverse());
    RecordingTarget target(200, 200);
    set.DrawAll(target, Transverse());
    EXPECT_TRUE(target.fills.empty()) << "it lands on one pixel";
    // At scale 100 the same square spans about 40 pixels, so it is filled.
    target.SetScale(100.0f);
    set.DrawAll(target, Transverse());
    EXPECT_EQ(target.fills.size(), 1u) << "zoomed in it is a square";
}

} // namespace
} // namespace torsanel
