// Splitting must keep every triangle with its corners, its texture coordinates and its winding,
// and keep every piece within the 16-bit indices of the model file.
#include "ModelTestSupport.h"

#include "MeshSplitter.h"

#include <gtest/gtest.h>

#include <set>

namespace torsanel::test {
namespace {

// The corners of triangle t of the source, in order.
struct Corner {
    Vec3 p;
    float u = 0, v = 0;
    // Equality is exact on floats, so positions and texture coordinates must pass through the
    // splitter bit for bit; an untextured corner stays at (0, 0) on both sides, so untextured
    // meshes compare on positions alone.
    bool operator==(const Corner& o) const { return p == o.p && u == o.u && v == o.v; }
};

// Flattens the source into one three-corner array per triangle, in triangle order and corner order
// a, b, c, so comparing two such lists checks that no triangle is lost, duplicated, moved or
// rewound.
std::vector<std::array<Corner, 3>> Corners(const SourceMesh& m) {
    std::vector<std::array<Corner, 3>> out;
    for (std::size_t t = 0; t < m.triangles.size(); ++t) {
        const std::uint32_t* p = &m.triangles[t].a;
        // A textured source has one texture triangle per triangle under the same index t, so its
        // corners pair up with the position corners.
        const std::uint32_t* q = m.IsTextured() ? &m.texTriangles[t].a : nullptr;
        std::array<Corner, 3> c;
        for (int k = 0; k < 3; ++k) {
            c[k].p = m.positions[p[k]];
            if (q)
                c[k].u = m.texCoords[q[k]].u;
            if (q)
                c[k].v = m.texCoords[q[k]].v;
        }
        out.push_back(c);
    }
    return out;
}

// Concatenates the pieces in the order returned, so matching the source's list also requires that
// the pieces together keep the source's triangle order; a piece counts as untextured when its
// texTriangles is empty.
std::vector<std::array<Corner, 3>> Corners(const std::vector<MeshPiece>& pieces) {
    std::vector<std::array<Corner, 3>> out;
    for (const MeshPiece& piece : pieces) {
        const MeshData& d = piece.data;
        for (std::size_t t = 0; t < d.triangles.size(); ++t) {
            const std::uint16_t* p = &d.triangles[t].a;
            const std::uint16_t* q = d.texTriangles.empty() ? nullptr : &d.texTriangles[t].a;
            std::array<Corner, 3> c;
            for (int k = 0; k < 3; ++k) {
                c[k].p = d.positions[p[k]];
                if (q)
                    c[k].u = d.texCoords[q[k]].u;
                if (q)
                    c[k].v = d.texCoords[q[k]].v;
            }
            out.push_back(c);
        }
    }
    return out;
}

// Every position of a grid gets its own texture coordinate, and one column twice (a seam).
SourceMesh TexturedGrid(int n) {
    // Coordinates start one per position with u = x / 100 and v = y / 100, matching the grid size
    // of 100, so the copied index triangles stay valid for the texture.
    SourceMesh m = GridMesh(n, 100.0f);
    for (const Vec3& p : m.positions)
        m.texCoords.push_back({p.x / 100.0f, p.y / 100.0f});
    m.texTriangles = m.triangles;
    // The last column of cells uses a second set of coordinates, as a texture seam would.
    const auto row = static_cast<std::uint32_t>(n + 1);
    for (std::size_t t = 0; t < m.triangles.size(); ++t) {
        std::uint32_t* q = &m.texTriangles[t].a;
        for (int k = 0; k < 3; ++k) {
            // Picks corners in the last column (i == n). For n = 40 (row 41), each of the 40 cells
            // beside that column has two such corners in its first triangle and one in its second,
            // so 120 coordinates are appended: 1681 positions, 1801 texture coordinates.
            if (q[k] % row == static_cast<std::uint32_t>(n)) {
                m.texCoords.push_back({2.0f, m.texCoords[q[k]].v});
                // Each such corner gets its own new index, so the same position is now used with
                // more than one texture coordinate.
                q[k] = static_cast<std::uint32_t>(m.texCoords.size() - 1);
            }
        }
    }
    return m;
}

struct SplitCase {
    const char* name;
    SourceMesh mesh;
    std::size_t limit;
    // A lower bound on the piece count, so each case proves the limit actually forced a split.
    std::size_t leastPieces;
};

class SplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTest, KeepsEveryTriangleInOrderWithinTheLimit) {
    const SplitCase& c = GetParam();
    const std::vector<MeshPiece> pieces = MeshSplitter(c.limit).Split(c.mesh);
    ASSERT_GE(pieces.size(), c.leastPieces);
    // The strongest check: every triangle, with its corners, texture coordinates and winding,
    // survives in order across all pieces.
    EXPECT_EQ(Corners(pieces), Corners(c.mesh));
    for (const MeshPiece& piece : pieces) {
        const MeshData& d = piece.data;
        EXPECT_LE(d.positions.size(), c.limit);
        EXPECT_LE(d.texCoords.size(), c.limit);
        // Distinct (position, texture coordinate) pairs: what a renderer welds into vertices.
        std::set<std::pair<std::uint16_t, std::uint16_t>> corners;
        for (std::size_t t = 0; t < d.triangles.size(); ++t) {
            for (int k = 0; k < 3; ++k) {
                // Untextured pieces pair each position with 0, so the count is then just the
                // distinct positions used.
                corners.insert(
                    {(&d.triangles[t].a)[k], d.texTriangles.empty() ? 0 : (&d.texTriangles[t].a)[k]});
            }
        }
        EXPECT_LE(corners.size(), c.limit);
        // A textured source keeps one texture triangle per triangle in every piece; an untextured
        // one gives pieces with none.
        EXPECT_EQ(d.texTriangles.size(), c.mesh.IsTextured() ? d.triangles.size() : 0u);
        // The bounds are those of the piece's own positions.
        BoundingBox box = EmptyBox();
        for (const Vec3& p : d.positions)
            ExtendBox(box, p);
        EXPECT_EQ(piece.bounds.min, box.min);
        EXPECT_EQ(piece.bounds.max, box.max);
    }
}

// The 300-cell grid has 301² = 90601 positions, so it needs at least 2 pieces; the seam grid's
// 1801 coordinates over a limit of 500 need at least 4; with a limit of 3 each piece holds one
// triangle, so the cube gives 12.
INSTANTIATE_TEST_SUITE_P(Meshes, SplitTest,
                         ::testing::Values(SplitCase{"small", CubeMesh(1), 65536, 1},
                                           SplitCase{"grid_over_65536_positions", GridMesh(300, 100), 65536,
                                                     2},
                                           SplitCase{"textured_with_seam", TexturedGrid(40), 500, 4},
                                           SplitCase{"limit_of_three_corners", CubeMesh(1), 3, 12}),
                         [](const auto& test) { return std::string(test.param.name); });

// The extra position at (50, 50, 50) is used by no triangle, so the piece keeps the cube's 8
// positions and its bounds stop at (1, 1, 1); an empty source yields no pieces at all.
TEST(MeshSplitter, DropsUnusedPositionsAndGivesNoPieceForNoTriangles) {
    SourceMesh m = CubeMesh(1);
    m.positions.push_back({50, 50, 50});
    const std::vector<MeshPiece> pieces = MeshSplitter().Split(m);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].data.positions.size(), 8u);
    EXPECT_EQ(pieces[0].bounds.max, (Vec3{1, 1, 1}));
    EXPECT_TRUE(MeshSplitter().Split(SourceMesh{}).empty());
}

} // namespace
} // namespace torsanel::test
