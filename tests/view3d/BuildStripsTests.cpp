#include "ReferenceStripBuilder.h"

#include "view3d/core/BuildStrips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <tuple>

namespace torsanel {
namespace {

using Kind = PrimitiveGroup::Kind;
using Indices = std::vector<std::uint16_t>;

Triangle T(int a, int b, int c) {
    return {static_cast<std::uint16_t>(a), static_cast<std::uint16_t>(b), static_cast<std::uint16_t>(c)};
}

bool IsDegenerate(const Triangle& t) {
    return t.a == t.b || t.b == t.c || t.c == t.a;
}

// The same triangle with its smallest index first; rotating keeps the winding.
Triangle Canonical(Triangle t) {
    while (t.a > t.b || t.a > t.c)
        t = {t.b, t.c, t.a};
    return t;
}

bool Less(const Triangle& x, const Triangle& y) {
    return std::tie(x.a, x.b, x.c) < std::tie(y.a, y.b, y.c);
}

// The triangles that can be seen, as a sorted multiset: those with three different indices.
std::vector<Triangle> Visible(const std::vector<Triangle>& triangles) {
    std::vector<Triangle> out;
    for (const Triangle& t : triangles) {
        if (!IsDegenerate(t))
            out.push_back(Canonical(t));
    }
    std::sort(out.begin(), out.end(), Less);
    return out;
}

// What the groups draw, read as the graphics library reads them: in a strip, triangle i uses
// indices i, i + 1, i + 2, with the first two swapped when i is odd.
std::vector<Triangle> Decode(const std::vector<PrimitiveGroup>& groups) {
    std::vector<Triangle> out;
    for (const PrimitiveGroup& g : groups) {
        const Indices& v = g.indices;
        if (g.kind == Kind::List) {
            for (std::size_t i = 0; i + 2 < v.size(); i += 3)
                out.push_back({v[i], v[i + 1], v[i + 2]});
        } else {
            for (std::size_t i = 0; i + 2 < v.size(); ++i)
                out.push_back(i % 2 == 0 ? Triangle{v[i], v[i + 1], v[i + 2]}
                                         : Triangle{v[i + 1], v[i], v[i + 2]});
        }
    }
    return Visible(out);
}

std::vector<PrimitiveGroup> Build(const std::vector<Triangle>& triangles, std::size_t vertexCount) {
    std::vector<PrimitiveGroup> out;
    BuildStrips(triangles, vertexCount, out);
    return out;
}

std::size_t VertexCount(const std::vector<Triangle>& triangles) {
    std::size_t n = 0;
    for (const Triangle& t : triangles)
        n = std::max<std::size_t>(n, std::max({t.a, t.b, t.c}) + 1u);
    return n;
}

// Every output keeps the shape the drawing code relies on: a non-empty strip group first, then a
// non-empty list group of whole triangles, each at most once.
void ExpectWellFormed(const std::vector<PrimitiveGroup>& groups) {
    ASSERT_LE(groups.size(), 2u);
    for (const PrimitiveGroup& g : groups) {
        EXPECT_FALSE(g.indices.empty());
        if (g.kind == Kind::List) {
            EXPECT_EQ(g.indices.size() % 3, 0u);
        }
    }
    if (groups.size() == 2) {
        EXPECT_EQ(groups[0].kind, Kind::Strip);
        EXPECT_EQ(groups[1].kind, Kind::List);
    }
}

// ---- Small inputs with their exact output ----

struct SmallCase {
    std::string name;
    std::vector<Triangle> triangles;
    std::size_t vertexCount;
    std::vector<PrimitiveGroup> expected;
};

TEST(BuildStrips, SmallInputsGiveTheirExactGroups) {
    const std::vector<SmallCase> cases = {
        {"one triangle", {T(0, 1, 2)}, 3, {{Kind::List, {0, 1, 2}}}},
        {"two sharing an edge", {T(0, 1, 2), T(2, 1, 3)}, 4, {{Kind::Strip, {0, 1, 2, 3}}}},
        {"two apart", {T(0, 1, 2), T(3, 4, 5)}, 6, {{Kind::List, {0, 1, 2, 3, 4, 5}}}},
        // Running the shared edge the same way means opposite facing: not neighbours.
        {"edge shared in the same direction",
         {T(0, 1, 2), T(3, 1, 2)},
         4,
         {{Kind::List, {0, 1, 2, 3, 1, 2}}}},
        {"same triangle twice", {T(0, 1, 2), T(0, 1, 2)}, 3, {{Kind::List, {0, 1, 2, 0, 1, 2}}}},
        {"one loose beside a strip",
         {T(0, 1, 2), T(2, 1, 3), T(4, 5, 6)},
         7,
         {{Kind::Strip, {0, 1, 2, 3, 3, 4, 4, 5, 6}}}},
        {"two loose beside a strip",
         {T(0, 1, 2), T(2, 1, 3), T(4, 5, 6), T(7, 8, 9)},
         10,
         {{Kind::Strip, {0, 1, 2, 3, 3, 4, 4, 5, 6, 6, 6, 7, 7, 8, 9}}}},
        {"three loose beside a strip",
         {T(0, 1, 2), T(2, 1, 3), T(4, 5, 6), T(7, 8, 9), T(10, 11, 12)},
         13,
         {{Kind::Strip, {0, 1, 2, 3}}, {Kind::List, {4, 5, 6, 7, 8, 9, 10, 11, 12}}}},
        // A triangle and its reversed twin touch across all three edges; both must be drawn.
        {"twin pair", {T(0, 1, 2), T(0, 2, 1)}, 3, {{Kind::Strip, {2, 0, 1, 2}}}},
        {"index beyond the vertex count", {T(0, 1, 2), T(2, 1, 900)}, 3, {{Kind::Strip, {0, 1, 2, 900}}}},
        {"largest index", {T(65535, 0, 1), T(1, 0, 2)}, 65536, {{Kind::Strip, {65535, 0, 1, 2}}}},
    };
    for (const SmallCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Build(c.triangles, c.vertexCount), c.expected);
    }
}

TEST(BuildStrips, AppendsAfterTheCallersGroupsAndNeverIntoThem) {
    const PrimitiveGroup earlier{Kind::List, {7, 8, 9}};

    std::vector<PrimitiveGroup> out = {earlier};
    BuildStrips(std::vector<Triangle>{}, 0, out);
    EXPECT_EQ(out, std::vector<PrimitiveGroup>{earlier});

    // A loose triangle may join only a strip this call made, not a group of another mesh.
    BuildStrips(std::vector<Triangle>{T(0, 1, 2)}, 3, out);
    EXPECT_EQ(out, (std::vector<PrimitiveGroup>{earlier, {Kind::List, {0, 1, 2}}}));
}

// ---- Whole meshes: the output draws exactly the input ----

// A grid of cols x rows quads over (cols + 1) x (rows + 1) vertices, listed row by row; each quad
// is split along the same diagonal, or along alternating ones.
std::vector<Triangle> Grid(int cols, int rows, bool alternate) {
    std::vector<Triangle> out;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < cols; ++x) {
            int v00 = y * (cols + 1) + x;
            int v10 = v00 + 1;
            int v01 = v00 + cols + 1;
            int v11 = v01 + 1;
            if (alternate && (x + y) % 2 == 1) {
                out.push_back(T(v00, v10, v01));
                out.push_back(T(v10, v11, v01));
            } else {
                out.push_back(T(v00, v10, v11));
                out.push_back(T(v00, v11, v01));
            }
        }
    }
    return out;
}

// A closed surface (torus) in which every triangle has three neighbours.
std::vector<Triangle> Torus(int cols, int rows) {
    std::vector<Triangle> out;
    auto at = [&](int x, int y) { return (y % rows) * cols + (x % cols); };
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < cols; ++x) {
            out.push_back(T(at(x, y), at(x + 1, y), at(x + 1, y + 1)));
            out.push_back(T(at(x, y), at(x + 1, y + 1), at(x, y + 1)));
        }
    }
    return out;
}

// Random triangles over a few vertices: fans, non-manifold edges, twins, repeats and opposite
// windings all turn up.
std::vector<Triangle> Soup(std::mt19937& rng, int triangles, int vertices) {
    std::uniform_int_distribution<int> pick(0, vertices - 1);
    std::vector<Triangle> out;
    while (static_cast<int>(out.size()) < triangles) {
        Triangle t = T(pick(rng), pick(rng), pick(rng));
        if (!IsDegenerate(t))
            out.push_back(t);
    }
    return out;
}

// Disturbs a mesh as real data does: drops some triangles, flips some, adds reversed twins and
// repeats, starts triangles at other corners and shuffles the order.
std::vector<Triangle> Disturb(std::vector<Triangle> mesh, std::mt19937& rng) {
    std::uniform_int_distribution<int> percent(0, 99);
    std::vector<Triangle> out;
    for (Triangle t : mesh) {
        int p = percent(rng);
        if (p < 10)
            continue;
        if (p < 15)
            t = {t.a, t.c, t.b};
        for (int r = percent(rng) % 3; r > 0; --r)
            t = {t.b, t.c, t.a};
        out.push_back(t);
        if (p >= 95)
            out.push_back({t.c, t.b, t.a});
        else if (p >= 92)
            out.push_back(t);
    }
    std::shuffle(out.begin(), out.end(), rng);
    return out;
}

struct MeshCase {
    std::string name;
    std::function<std::vector<Triangle>(std::mt19937&)> make;
};

const std::vector<MeshCase>& MeshCases() {
    static const std::vector<MeshCase> cases = {
        {"grid", [](std::mt19937& rng) { return Grid(1 + rng() % 12, 1 + rng() % 12, false); }},
        {"alternating grid", [](std::mt19937& rng) { return Grid(1 + rng() % 12, 1 + rng() % 12, true); }},
        {"torus", [](std::mt19937& rng) { return Torus(3 + rng() % 10, 3 + rng() % 10); }},
        {"disturbed grid",
         [](std::mt19937& rng) {
             return Disturb(Grid(1 + rng() % 16, 1 + rng() % 16, rng() % 2 == 0), rng);
         }},
        {"disturbed torus",
         [](std::mt19937& rng) { return Disturb(Torus(3 + rng() % 12, 3 + rng() % 12), rng); }},
        {"dense soup", [](std::mt19937& rng) { return Soup(rng, 1 + rng() % 60, 4 + rng() % 6); }},
        {"sparse soup", [](std::mt19937& rng) { return Soup(rng, 1 + rng() % 200, 10 + rng() % 100); }},
    };
    return cases;
}

TEST(BuildStrips, DrawsExactlyTheInputTrianglesWithTheirWinding) {
    for (const MeshCase& c : MeshCases()) {
        for (std::uint32_t seed = 1; seed <= 150; ++seed) {
            SCOPED_TRACE(c.name + ", seed " + std::to_string(seed));
            std::mt19937 rng(seed);
            std::vector<Triangle> mesh = c.make(rng);
            std::vector<PrimitiveGroup> groups = Build(mesh, VertexCount(mesh));
            ExpectWellFormed(groups);
            ASSERT_EQ(Decode(groups), Visible(mesh));
        }
    }
}

TEST(BuildStrips, MatchesThePlainReading) {
    for (const MeshCase& c : MeshCases()) {
        for (std::uint32_t seed = 1; seed <= 150; ++seed) {
            SCOPED_TRACE(c.name + ", seed " + std::to_string(seed));
            std::mt19937 rng(seed);
            std::vector<Triangle> mesh = c.make(rng);
            std::vector<PrimitiveGroup> expected;
            test::ReferenceBuildStrips(mesh, VertexCount(mesh), expected);
            ASSERT_EQ(Build(mesh, VertexCount(mesh)), expected);
        }
    }
}

TEST(BuildStrips, GridListedRowByRowIsOneStrip) {
    for (auto [cols, rows] : {std::pair{1, 1}, {2, 1}, {1, 5}, {3, 3}, {8, 5}, {40, 30}}) {
        SCOPED_TRACE(std::to_string(cols) + " x " + std::to_string(rows));
        std::vector<Triangle> grid = Grid(cols, rows, false);
        std::vector<PrimitiveGroup> groups = Build(grid, VertexCount(grid));
        ASSERT_EQ(groups.size(), 1u);
        EXPECT_EQ(groups[0].kind, Kind::Strip);
        EXPECT_EQ(Decode(groups), Visible(grid));
    }
}

TEST(BuildStrips, TrianglesWithRepeatedCornersDoNotDisturbTheOthers) {
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        std::vector<Triangle> mesh = Disturb(Grid(1 + rng() % 8, 1 + rng() % 8, false), rng);
        std::uniform_int_distribution<int> pick(0, static_cast<int>(VertexCount(mesh)) - 1);
        for (int i = 1 + static_cast<int>(rng() % 6); i > 0; --i) {
            int a = pick(rng);
            int b = pick(rng);
            const Triangle forms[] = {T(a, a, b), T(a, b, a), T(b, a, a), T(a, a, a)};
            mesh.insert(mesh.begin() + static_cast<std::ptrdiff_t>(rng() % mesh.size()), forms[rng() % 4]);
        }
        std::vector<PrimitiveGroup> groups = Build(mesh, VertexCount(mesh));
        ExpectWellFormed(groups);
        EXPECT_EQ(Decode(groups), Visible(mesh));
        std::vector<PrimitiveGroup> expected;
        test::ReferenceBuildStrips(mesh, VertexCount(mesh), expected);
        EXPECT_EQ(groups, expected);
    }
}

// A strip as long as a mesh allows must not grow the stack with its length.
TEST(BuildStrips, VeryLongStripIsBuiltWithoutDeepRecursion) {
    std::vector<Triangle> ribbon = Grid(30000, 1, false);
    std::vector<PrimitiveGroup> groups = Build(ribbon, VertexCount(ribbon));
    ExpectWellFormed(groups);
    EXPECT_EQ(Decode(groups), Visible(ribbon));
}

TEST(BuildStrips, MeshUsingEverySixteenBitIndexSurvives) {
    std::vector<Triangle> grid = Grid(255, 255, false); // 256 x 256 = 65,536 vertices
    std::mt19937 rng(7);
    std::vector<Triangle> mesh = Disturb(grid, rng);
    std::vector<PrimitiveGroup> groups = Build(mesh, 65536);
    ExpectWellFormed(groups);
    EXPECT_EQ(Decode(groups), Visible(mesh));
}

} // namespace
} // namespace torsanel
