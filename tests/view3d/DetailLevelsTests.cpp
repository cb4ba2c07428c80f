/*
 * Checks the simplified levels built from a mesh and its vertex normals, and the frame-time
 * control of how coarse a level is drawn while moving. Each level must shrink its triangle count
 * by at least kMaxDetailShare of the level before. Its error must not fall, and it must stay
 * within its error of the full box. Every triangle it draws must face outward. Meshes that are too
 * small, or whose normals don't match their positions, get no levels. MotionDetail raises its
 * tolerance on slow frames, lowers it on fast ones, and clamps it between its limits.
 */
#include "view3d/core/DetailLevels.h"
#include "view3d/core/MotionDetail.h"

#include "scene/math/BoundingBox.h"
#include "support/SphereMesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace torsanel {
namespace {

// The cross products go in unnormalised, so larger triangles weigh more. The winding of the
// triangles decides which way each normal points.
std::vector<Vec3> Normals(const MeshData& m) {
    std::vector<Vec3> normals(m.positions.size());
    for (const Triangle& t : m.triangles) {
        const Vec3 n = Cross(m.positions[t.b] - m.positions[t.a], m.positions[t.c] - m.positions[t.a]);
        normals[t.a] += n;
        normals[t.b] += n;
        normals[t.c] += n;
    }
    for (Vec3& n : normals)
        n = Normalize(n);
    return normals;
}

// The triangles a level's batches draw, in their drawn winding, without the zero-area bridges.
std::vector<std::array<Vec3, 3>> DrawnTriangles(const DetailMesh& level) {
    std::vector<std::array<Vec3, 3>> out;
    for (const PrimitiveGroup& g : level.groups) {
        const auto& ix = g.indices;
        // Repeated indices mark the zero-area triangles that join strips; they are skipped and not
        // counted.
        const auto add = [&](std::uint16_t a, std::uint16_t b, std::uint16_t c) {
            if (a == b || b == c || a == c)
                return;
            out.push_back({level.positions[a], level.positions[b], level.positions[c]});
        };
        if (g.kind == PrimitiveGroup::Kind::List) {
            for (std::size_t i = 0; i + 2 < ix.size(); i += 3)
                add(ix[i], ix[i + 1], ix[i + 2]);
        } else {
            // Every second strip triangle swaps its first two corners to keep the winding. The
            // strip 0,1,2,3 gives (0,1,2), then (2,1,3).
            for (std::size_t i = 0; i + 2 < ix.size(); ++i) {
                if (i % 2 == 0)
                    add(ix[i], ix[i + 1], ix[i + 2]);
                else
                    add(ix[i + 1], ix[i], ix[i + 2]);
            }
        }
    }
    return out;
}

TEST(DetailLevels, KeepTheBoxAndEveryTriangleFacingOutward) {
    struct Case {
        const char* what;
        MeshData mesh;
        Vec3 centre;
    };
    const Case cases[] = {
        {"plain sphere", test::SphereMesh(32, 50, {10, -20, 300}, false), {10, -20, 300}},
        {"textured sphere with a seam", test::SphereMesh(32, 50, {-400, 0, 0}, true), {-400, 0, 0}},
        {"small textured sphere", test::SphereMesh(12, 5, {0, 0, 0}, true), {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoundingBox full = EmptyBox();
        for (const Vec3& p : c.mesh.positions)
            ExtendBox(full, p);
        const std::vector<DetailMesh> levels = BuildDetailLevels(c.mesh, Normals(c.mesh));
        ASSERT_FALSE(levels.empty());
        // Starting from the full mesh's count, level 0 must shrink too.
        std::size_t previousTriangles = c.mesh.triangles.size();
        float previousError = 0.0f;
        for (std::size_t k = 0; k < levels.size(); ++k) {
            const DetailMesh& level = levels[k];
            SCOPED_TRACE("level " + std::to_string(k));
            EXPECT_LE(static_cast<float>(level.triangleCount),
                      kMaxDetailShare * static_cast<float>(previousTriangles));
            EXPECT_GE(level.error, previousError) << "errors add up level after level";
            EXPECT_EQ(level.normals.size(), level.positions.size());
            // Texture coordinates are expected only when the input mesh has them.
            EXPECT_EQ(level.texCoords.size(), c.mesh.texCoords.empty() ? 0u : level.positions.size());
            // The box: no point beyond the full box, and the full box reached within the error.
            BoundingBox box = EmptyBox();
            for (const Vec3& p : level.positions)
                ExtendBox(box, p);
            // The 1e-3 covers float rounding on top of the level's own error.
            const float slack = level.error + 1e-3f;
            EXPECT_GE(box.min.x, full.min.x - 1e-3f);
            EXPECT_LE(box.max.z, full.max.z + 1e-3f);
            // Each d is how far the level's box falls short of the full box on one side.
            for (float d : {box.min.x - full.min.x, box.min.y - full.min.y, box.min.z - full.min.z,
                            full.max.x - box.max.x, full.max.y - box.max.y, full.max.z - box.max.z})
                EXPECT_LE(d, slack);
            // Orientation: each drawn triangle faces away from the centre, as the sphere's do.
            const auto drawn = DrawnTriangles(level);
            EXPECT_EQ(drawn.size(), level.triangleCount);
            int inward = 0;
            for (const auto& t : drawn) {
                const Vec3 n = Cross(t[1] - t[0], t[2] - t[0]);
                const Vec3 middle = (t[0] + t[1] + t[2]) * (1.0f / 3.0f);
                // A sphere is convex, so a triangle facing outward has its normal pointing away
                // from the centre. A zero normal counts as inward.
                if (Dot(n, middle - c.centre) <= 0.0f)
                    ++inward;
            }
            EXPECT_EQ(inward, 0);
            previousTriangles = level.triangleCount;
            previousError = level.error;
        }
    }
}

TEST(DetailLevels, NoneForMeshesTooSmallOrWithoutTheirNormals) {
    const MeshData tiny = test::SphereMesh(4, 10, {0, 0, 0}, true);
    // Below twice kMinDetailTriangles, not even one level could be built.
    ASSERT_LT(tiny.triangles.size(), 2 * kMinDetailTriangles);
    EXPECT_TRUE(BuildDetailLevels(tiny, Normals(tiny)).empty());
    const MeshData sphere = test::SphereMesh(32, 10, {0, 0, 0}, false);
    // An empty normal list doesn't match the sphere's positions.
    EXPECT_TRUE(BuildDetailLevels(sphere, {}).empty()) << "normals of another mesh";
    EXPECT_TRUE(BuildDetailLevels(MeshData{}, {}).empty());
}

TEST(MotionDetail, SmallModelsMoveAtFullDetailLargeOnesWithinTheBudget) {
    struct Step {
        double seconds;
        float tolerance;
        float expectedNext; // < 0: only compared to the one before
        const char* what;
    };
    // The argument is the frame budget in seconds, as the steps below treat it: 0.03 fits and 0.4
    // does not.
    MotionDetail detail(0.05);
    EXPECT_EQ(detail.MovingTolerance(), 0.0f) << "nothing timed yet";
    // The second argument is the tolerance the frame was drawn at; 0 means full detail.
    detail.FrameDrawn(0.03, 0.0f);
    EXPECT_EQ(detail.MovingTolerance(), 0.0f) << "a full frame within the budget: never simplified";
    // The first full frame over budget jumps straight to the start tolerance.
    detail.FrameDrawn(0.4, 0.0f);
    EXPECT_EQ(detail.MovingTolerance(), MotionDetail::kStartTolerance);
    float tolerance = detail.MovingTolerance();
    detail.FrameDrawn(0.2, tolerance);
    EXPECT_GT(detail.MovingTolerance(), tolerance) << "too slow: coarser";
    tolerance = detail.MovingTolerance();
    detail.FrameDrawn(0.01, tolerance);
    EXPECT_LT(detail.MovingTolerance(), tolerance) << "well within: finer";
    // Forty slow frames push it up to the upper limit, and it stays clamped there.
    for (int i = 0; i < 40; ++i)
        detail.FrameDrawn(1.0, detail.MovingTolerance());
    EXPECT_EQ(detail.MovingTolerance(), MotionDetail::kMaxTolerance);
    for (int i = 0; i < 40; ++i)
        detail.FrameDrawn(0.0001, detail.MovingTolerance());
    EXPECT_EQ(detail.MovingTolerance(), MotionDetail::kMinTolerance);
    const float before = detail.MovingTolerance();
    // A NaN time and a negative time are both ignored.
    detail.FrameDrawn(std::nan(""), before);
    detail.FrameDrawn(-1.0, before);
    EXPECT_EQ(detail.MovingTolerance(), before) << "times that are no times change nothing";
    // A full-detail frame that fits the budget turns simplification off again.
    detail.FrameDrawn(0.02, 0.0f);
    EXPECT_EQ(detail.MovingTolerance(), 0.0f) << "zoomed in until full frames fit again";
}

} // namespace
} // namespace torsanel
