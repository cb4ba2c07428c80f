// The shapes the sample body is made of must be closed and face outward: the viewer culls back faces
// and the cross-section view follows closed outlines.
#include "ModelTestSupport.h"

#include "TexCoordMaker.h"
#include "sample/ImplicitShape.h"
#include "sample/Shapes.h"
#include "sample/Transforms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

namespace torsanel::test {
namespace {

using sample::ImplicitShape;
using sample::Shapes;
using sample::SphereSpec;
using sample::TubeSpec;

constexpr double kPi = std::numbers::pi;

// A case's make builds a fresh mesh on every call. Tolerance is a fraction of the expected volume:
// 0.03 around 4189 allows about ±126.
struct ShapeCase {
    const char* name;
    std::function<SourceMesh()> make;
    double volume; // expected enclosed volume, 0 when only its sign is known
    double tolerance;
};

// A sphere with all three radii equal and every other setting left at its default.
SourceMesh Sphere(float r) {
    SphereSpec s;
    s.radii = {r, r, r};
    return Shapes::Sphere(s);
}

// Sphere of radius 10: 4/3·π·1000 ≈ 4189. Capsule: a cylinder of radius 10 and length 100
// (π·100·100 ≈ 31416) plus two hemispheres making a whole sphere, ≈ 35605. Hollow solid:
// 4/3·π·(20³ − 12³) ≈ 26272. A volume of 0 only checks that the sign is positive.
const ShapeCase kShapes[] = {
    {"sphere", [] { return Sphere(10); }, 4.0 / 3.0 * kPi * 1000.0, 0.03},
    {"turned, deformed ellipsoid",
     [] {
         SphereSpec s;
         s.centre = {5, -3, 100};
         s.radii = {10, 20, 30};
         s.rotation = sample::Rotation({1, 1, 0}, 0.7f);
         // The deform callback returns a factor that falls as d.z² grows.
         s.deform = [](Vec3 d) { return 1.0f - 0.3f * d.z * d.z; };
         return Shapes::Sphere(s);
     },
     0, 0},
    {"straight capsule",
     [] {
         TubeSpec t;
         t.path = {{0, 0, 0}, {0, 0, 100}};
         // The radius callback gives the section's two half-axes at each position u. Round(10)
         // serves a round section, while the bent tube below grows its width with u and keeps its
         // thickness at 2.5.
         t.radius = [](float) { return Shapes::Round(10); };
         t.up = {1, 0, 0};
         t.around = 48;
         t.capRings = 12;
         return Shapes::Tube(t);
     },
     kPi * 100.0 * 100.0 + 4.0 / 3.0 * kPi * 1000.0, 0.03},
    {"bent, flattened tube",
     [] {
         TubeSpec t;
         t.path = {{0, 0, 0}, {50, 20, 10}, {80, 80, 0}, {60, 120, -30}};
         t.radius = [](float u) { return Vec2{6.0f + 4.0f * u, 2.5f}; };
         return Shapes::Tube(t);
     },
     0, 0},
    {"tube along the up direction", // the section frame cannot follow up here
     [] {
         TubeSpec t;
         t.path = {{0, 0, 0}, {0, 0, 50}, {0, 10, 100}};
         t.radius = [](float) { return Shapes::Round(5); };
         return Shapes::Tube(t);
     },
     0, 0},
    {"blended solid",
     [] {
         ImplicitShape s;
         s.Ellipsoid({0, 0, 0}, {20, 20, 20});
         return s.Mesh(1.0f);
     },
     4.0 / 3.0 * kPi * 8000.0, 0.04},
    {"hollow solid",
     [] {
         ImplicitShape s;
         s.SetBlend(0.0f);
         s.Ellipsoid({0, 0, 0}, {20, 20, 20});
         // Shapes added after SetOp(Cut) are taken away, which is why the expected volume is the
         // outer ellipsoid minus the inner one.
         s.SetOp(ImplicitShape::Op::Cut);
         s.Ellipsoid({0, 0, 0}, {12, 12, 12});
         return s.Mesh(1.0f);
     },
     4.0 / 3.0 * kPi*(8000.0 - 1728.0), 0.06},
    {"capsules, box, torus and cylinder",
     [] {
         ImplicitShape s;
         s.Capsule({0, 0, 0}, {40, 0, 0}, 6, 3);
         s.Box({0, 20, 0}, {10, 5, 8}, 2);
         s.Torus({40, 20, 0}, 12, 3, sample::Rotation({1, 0, 0}, 1.0f));
         s.Cylinder({0, -20, 0}, 8, 5, 10, 2);
         return s.Mesh(1.0f);
     },
     0, 0},
};

class ShapeTest : public ::testing::TestWithParam<ShapeCase> {};

// The mesh must be closed, its signed volume must be positive, and, when an expected volume is
// given, it must match within the relative tolerance.
TEST_P(ShapeTest, IsClosedAndFacesOutward) {
    const SourceMesh mesh = GetParam().make();
    EXPECT_TRUE(IsClosedSurface(mesh));
    const double volume = SignedVolume(mesh);
    EXPECT_GT(volume, 0.0);
    if (GetParam().volume > 0) {
        EXPECT_NEAR(volume, GetParam().volume, GetParam().volume * GetParam().tolerance);
    }
}

// Texture coordinates are generated only when the mesh has none. Afterwards each triangle needs
// one texture triangle, and each of its indices must point into texCoords.
TEST_P(ShapeTest, TexturesEveryTriangle) {
    SourceMesh mesh = GetParam().make();
    if (!mesh.IsTextured())
        TexCoordMaker::WrapAroundLongestAxis(mesh, 2.0f);
    ASSERT_EQ(mesh.texTriangles.size(), mesh.triangles.size());
    for (const IndexTriangle& t : mesh.texTriangles) {
        ASSERT_LT(std::max({t.a, t.b, t.c}), mesh.texCoords.size());
    }
}

// Test names may hold only letters, digits and underscores, so any other character becomes '_'.
// For example, "turned, deformed ellipsoid" becomes "turned__deformed_ellipsoid".
INSTANTIATE_TEST_SUITE_P(Shapes, ShapeTest, ::testing::ValuesIn(kShapes), [](const auto& test) {
    std::string name;
    for (const char* c = test.param.name; *c; ++c) {
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    }
    return name;
});

TEST(TexCoordMaker, GivesTrianglesAcrossTheSeamTheirOwnCoordinates) {
    // A tube round z: without the seam fix, one column of triangles would run u from 0.9 back to 0.1.
    TubeSpec t;
    t.path = {{0, 0, 0}, {0, 0, 100}};
    t.radius = [](float) { return Shapes::Round(10); };
    t.up = {1, 0, 0};
    SourceMesh mesh = Shapes::Tube(t);
    // Clearing the tube's own coordinates makes WrapAroundLongestAxis build them from scratch.
    mesh.texCoords.clear();
    mesh.texTriangles.clear();
    TexCoordMaker::WrapAroundLongestAxis(mesh, 1.0f);
    for (const IndexTriangle& tri : mesh.texTriangles) {
        const float u[3] = {mesh.texCoords[tri.a].u, mesh.texCoords[tri.b].u, mesh.texCoords[tri.c].u};
        // Within one triangle, u may spread by at most 0.5.
        EXPECT_LE(std::max({u[0], u[1], u[2]}) - std::min({u[0], u[1], u[2]}), 0.5f);
    }
}

} // namespace
} // namespace torsanel::test
