// Which meshes count as closed, so that their cut gets a cap: every edge shared by exactly two
// triangles once corners at the same place count as one.
#include "view3d/core/ClosedSurface.h"

#include "support/BoxMesh.h"
#include "support/SphereMesh.h"

#include <gtest/gtest.h>

#include <functional>

namespace torsanel {
namespace {

using test::BoxMesh;

// Appends b's triangles and positions to a (texture lists are left out: closedness ignores them).
MeshData Joined(MeshData a, const MeshData& b) {
    // Indices are 16-bit, so the joined mesh must keep under 65536 positions.
    const auto offset = static_cast<std::uint16_t>(a.positions.size());
    a.positions.insert(a.positions.end(), b.positions.begin(), b.positions.end());
    for (const Triangle& t : b.triangles) {
        a.triangles.push_back({static_cast<std::uint16_t>(t.a + offset),
                               static_cast<std::uint16_t>(t.b + offset),
                               static_cast<std::uint16_t>(t.c + offset)});
    }
    a.texTriangles.clear();
    a.texCoords.clear();
    return a;
}

TEST(ClosedSurface, EveryEdgeInExactlyTwoTrianglesAfterWeldingByPlace) {
    struct Case {
        const char* what;
        std::function<MeshData()> make;
        bool closed;
    };
    const Vec3 low{0, 0, 0}, high{1, 1, 1};
    const Case cases[] = {
        {"box with shared corners", [&] { return BoxMesh(low, high); }, true},
        {"box split along its seams (as converted OBJ files come)", [&] { return BoxMesh(low, high, true); },
         true},
        {"seams where one side writes -0 and the other 0",
         [&] {
             MeshData m = BoxMesh(low, high, true);
             for (std::size_t i = 0; i < 4; ++i) {
                 Vec3& p = m.positions[i];
                 // Only these four positions turn their zeros into -0, while other copies of the
                 // same places keep +0. The two compare equal but differ in bits, so welding must
                 // match them by value.
                 p = {p.x == 0.0f ? -0.0f : p.x, p.y == 0.0f ? -0.0f : p.y, p.z == 0.0f ? -0.0f : p.z};
             }
             return m;
         },
         true},
        {"box without its top face",
         [&] {
             MeshData m = BoxMesh(low, high);
             // With two triangles gone, the edges around the hole each lie in one triangle only.
             m.triangles.erase(m.triangles.begin() + 2, m.triangles.begin() + 4);
             return m;
         },
         false},
        {"box missing one triangle",
         [&] {
             MeshData m = BoxMesh(low, high, true);
             // The removed triangle's three edges are each left with one triangle.
             m.triangles.pop_back();
             return m;
         },
         false},
        {"a flat sheet",
         [] {
             MeshData m;
             m.positions = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
             // Only the diagonal from 0 to 2 is shared; each outer edge lies in one triangle.
             m.triangles = {{0, 1, 2}, {0, 2, 3}};
             return m;
         },
         false},
        {"a sheet folded onto itself (both sides, one place)",
         [] {
             MeshData m;
             m.positions = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
             // The second triangle repeats the first one's places in reverse winding. Once welded,
             // each of their three edges lies in exactly two triangles.
             m.triangles = {{0, 1, 2}, {3, 5, 4}};
             return m;
         },
         true},
        {"two boxes apart",
         [&] {
             // Two apart boxes still give every edge two triangles, so a closed mesh need not be
             // one piece.
             return Joined(BoxMesh(low, high), BoxMesh({3, 0, 0}, {4, 1, 1}));
         },
         true},
        {"two boxes touching along an edge (four triangles on it)",
         [&] {
             return Joined(BoxMesh(low, high), BoxMesh({1, 1, 0}, {2, 2, 1}));
         },
         false},
        {"a triangle repeated",
         [&] {
             MeshData m = BoxMesh(low, high);
             // The copy puts a third triangle on each of its edges.
             m.triangles.push_back(m.triangles.front());
             return m;
         },
         false},
        {"a triangle with two corners at one place is left out",
         [&] {
             MeshData m = BoxMesh(low, high);
             m.positions.push_back({1, 1, 1});
             // The added corner copies the place of the box's high corner, so once welded this
             // triangle has two corners at one place. Being left out, it adds no edges.
             m.triangles.push_back({0, 7, static_cast<std::uint16_t>(m.positions.size() - 1)});
             return m;
         },
         true},
        {"textured sphere with a seam",
         [] {
             return test::SphereMesh(8, 10, {0, 0, 0}, true);
         },
         true},
        {"no triangles", [] { return MeshData{}; }, false},
        {"an index beyond the positions",
         [&] {
             MeshData m = BoxMesh(low, high);
             // An index past the last position is expected to make the mesh not closed.
             m.triangles[0].c = 8;
             return m;
         },
         false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsClosedSurface(c.make()), c.closed) << c.what;
}

} // namespace
} // namespace torsanel
