// The cut of single meshes: which triangles give segments, where the points lie, and how the
// orientation pass joins segments that share an end.
#include "support/SectionFixtures.h"

#include "scene/ConstantTransformSceneNode.h"
#include "scene/RenderContext.h"
#include "section/MeshSectionNode.h"
#include "section/SectionSet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

namespace torsanel {
namespace {

using test::MakeMesh;
using test::SectionScene;
using test::Transverse;

std::vector<Vec3> Cut(RenderSceneNode& render, const SectionPlane& plane) {
    RenderContext context(Identity(), ModeDraw);
    auto* mesh = dynamic_cast<MeshShapeSceneNode*>(render.GetShape());
    return MeshSectionNode(render, *mesh, plane, context).Segments();
}

// Builds the section of a one-structure scene and answers its segments, or nothing when no node was
// made (the mesh was rejected or its cut was empty).
std::vector<Vec3> SectionOf(SectionScene& scene, const SectionPlane& plane, bool* made = nullptr) {
    SectionSet set;
    set.Rebuild(&scene.root, plane);
    if (made)
        *made = !set.Nodes().empty();
    if (set.Nodes().empty())
        return {};
    return static_cast<const MeshSectionNode&>(*set.Nodes().front()).Segments();
}

struct CutCase {
    const char* name;
    std::vector<Vec3> positions;
    std::vector<std::uint16_t> indices;
    float planeHeight;
    std::vector<Vec3> expected; // the segments' points in order; empty: no section node
    bool facingDown = false;    // normal (0, 0, -1): the only way a vertex's distance comes out -0
};

TEST(MeshCut, CasesAgainstATransversePlane) {
    const std::vector<CutCase> cases = {
        {"one-sided above", {{0, 0, 1}, {1, 0, 2}, {0, 1, 3}}, {0, 1, 2}, 0.0f, {}},
        {"one-sided below", {{0, 0, -1}, {1, 0, -2}, {0, 1, -3}}, {0, 1, 2}, 0.0f, {}},
        {"plain crossing: from the edge entering the positive side to the one leaving it",
         {{0, 0, -1}, {2, 0, 1}, {0, 2, 1}},
         {0, 1, 2},
         0.0f,
         {{1, 0, 0}, {0, 1, 0}}},
        {"the same triangle wound the other way runs the other way",
         {{0, 0, -1}, {2, 0, 1}, {0, 2, 1}},
         {0, 2, 1},
         0.0f,
         {{0, 1, 0}, {1, 0, 0}}},
        {"crossing point at a quarter",
         {{0, 0, -1}, {0, 0, 3}, {4, 0, 3}},
         {0, 1, 2},
         0.0f,
         {{0, 0, 0}, {1, 0, 0}}},
        {"vertex at +0 with positive neighbours gives nothing",
         {{0, 0, 0}, {1, 0, 1}, {0, 1, 1}},
         {0, 1, 2},
         0.0f,
         {}},
        {"vertex at +0 with negative neighbours: a zero-length segment there",
         {{0, 0, 0}, {1, 0, -1}, {0, 1, -1}},
         {0, 1, 2},
         0.0f,
         {{0, 0, 0}, {0, 0, 0}}},
        {"an edge in the plane is the segment; the triangle above adds nothing",
         {{0, 0, 0}, {1, 0, 0}, {0, 0, -1}, {0, 0, 1}},
         {0, 1, 2, 1, 0, 3},
         0.0f,
         {{0, 0, 0}, {1, 0, 0}}},
        // Facing down, (1, 1, 0) lies at +0 and (-1, -1, 0) at -0 (every term of its sum is -0).
        {"+0 against -0 gives the positive end, never a 0/0 point",
         {{1, 1, 0}, {-1, -1, 0}, {0, 0, -1}, {5, 5, 1}}, // the last one only widens the box
         {0, 1, 2},
         0.0f,
         {{-1, -1, 0}, {1, 1, 0}},
         true},
        {"an index beyond the positions skips its triangle",
         {{0, 0, -1}, {2, 0, 1}, {0, 2, 1}},
         {0, 1, 7, 0, 1, 2},
         0.0f,
         {{1, 0, 0}, {0, 1, 0}}},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.name);
        SectionScene scene;
        scene.Add("S", MakeMesh(c.positions, c.indices));
        bool made = false;
        SectionPlane plane = Transverse(c.planeHeight);
        if (c.facingDown) {
            plane.v = {0, -1, 0};
            plane.normal = {0, 0, -1};
        }
        const std::vector<Vec3> segments = SectionOf(scene, plane, &made);
        EXPECT_EQ(made, !c.expected.empty());
        ASSERT_EQ(segments.size(), c.expected.size());
        for (std::size_t i = 0; i < segments.size(); ++i) {
            EXPECT_EQ(segments[i], c.expected[i]) << "point " << i;
            EXPECT_TRUE(std::isfinite(segments[i].x) && std::isfinite(segments[i].y) &&
                        std::isfinite(segments[i].z));
        }
    }
}

TEST(MeshCut, ALooseBoxAcrossThePlaneWithAllVerticesOnOneSideGivesNoNode) {
    SectionScene scene;
    MeshData mesh = MakeMesh({{0, 0, 1}, {1, 0, 1}, {0, 1, 2}}, {0, 1, 2});
    auto* shape = scene.Mesh(mesh, {{-5, -5, -5}, {5, 5, 5}});
    auto* render = new RenderSceneNode(&scene.root, "Loose", scene.Material({1, 2, 3}), shape);
    bool made = true;
    SectionOf(scene, Transverse(), &made);
    EXPECT_FALSE(made);
    EXPECT_TRUE(Cut(*render, Transverse()).empty()) << "the vertex test alone rejects it";
}

TEST(MeshCut, TheWorldTransformPlacesTheCut) {
    SectionScene scene;
    Matrix34 up = Identity();
    up.translation = {10, 0, 5};
    auto* placed = new ConstantTransformSceneNode(&scene.root, up);
    scene.Add("Raised", MakeMesh({{0, 0, -1}, {2, 0, 1}, {0, 2, 1}}, {0, 1, 2}), {1, 1, 1}, placed);
    EXPECT_TRUE(SectionOf(scene, Transverse()).empty()) << "raised by 5, the mesh lies above z = 0";
    const std::vector<Vec3> segments = SectionOf(scene, Transverse(5.0f));
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_EQ(segments[0], (Vec3{11, 0, 5}));
    EXPECT_EQ(segments[1], (Vec3{10, 1, 5}));
}

// An octahedron-like ring of n triangles around the z axis, apex up, cut below the apex: every
// triangle crosses and the cut is one closed loop. order and flips shuffle the triangles and their
// winding the way a mesh file might.
MeshData Cone(int n, const std::vector<int>& order, const std::vector<bool>& flips) {
    std::vector<Vec3> positions = {{0, 0, 1}};
    for (int i = 0; i < n; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
        positions.push_back({std::cos(a) * 3.0f, std::sin(a) * 2.0f, -0.37f * static_cast<float>(i % 3)});
    }
    std::vector<std::uint16_t> indices;
    for (std::size_t k = 0; k < order.size(); ++k) {
        const int i = order[k];
        const auto b = static_cast<std::uint16_t>(1 + i);
        const auto c = static_cast<std::uint16_t>(1 + (i + 1) % n);
        if (flips[k])
            indices.insert(indices.end(), {c, 0, b});
        else
            indices.insert(indices.end(), {0, b, c});
    }
    return MakeMesh(positions, indices);
}

// Every end point met exactly twice (a closed curve), and each segment runs head to tail with the
// first later segment it touches.
void ExpectJoined(const std::vector<Vec3>& segments) {
    std::map<std::tuple<float, float, float>, int> ends;
    for (const Vec3& p : segments)
        ++ends[{p.x, p.y, p.z}];
    for (const auto& [point, count] : ends)
        EXPECT_EQ(count, 2) << "an end met " << count << " times";
    const std::size_t n = segments.size() / 2;
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            const Vec3 si = segments[2 * i], ei = segments[2 * i + 1];
            const Vec3 sj = segments[2 * j], ej = segments[2 * j + 1];
            if (si == sj || si == ej || ei == sj || ei == ej) {
                EXPECT_TRUE(ei == sj || ej == si) << "segments " << i << " and " << j << " meet head to head";
                break;
            }
        }
    }
}

TEST(MeshCut, SharedEdgesGiveIdenticalPointsAndJoinedSegments) {
    const std::vector<std::pair<std::vector<int>, std::vector<bool>>> shapes = {
        {{0, 1, 2, 3, 4, 5, 6}, {false, false, false, false, false, false, false}},
        {{0, 1, 2, 3, 4, 5, 6}, {false, true, false, true, true, false, true}},
        {{3, 0, 6, 2, 5, 1, 4}, {true, false, true, true, false, false, true}},
        {{6, 5, 4, 3, 2, 1, 0}, {true, true, true, true, true, true, true}},
    };
    for (const auto& [order, flips] : shapes) {
        SectionScene scene;
        scene.Add("Cone", Cone(7, order, flips));
        const std::vector<Vec3> segments = SectionOf(scene, Transverse(0.25f));
        ASSERT_EQ(segments.size(), 14u);
        ExpectJoined(segments);
    }
    // Wound consistently, the ring's cut runs head to tail all the way round: each end is the start
    // of exactly one other segment.
    SectionScene scene;
    scene.Add("Cone", Cone(7, {3, 0, 6, 2, 5, 1, 4}, std::vector<bool>(7, true)));
    const std::vector<Vec3> segments = SectionOf(scene, Transverse(0.25f));
    for (std::size_t i = 1; i < segments.size(); i += 2) {
        int starts = 0;
        for (std::size_t j = 0; j < segments.size(); j += 2)
            starts += segments[j] == segments[i];
        EXPECT_EQ(starts, 1) << "segment " << i / 2;
    }
}

} // namespace
} // namespace torsanel
