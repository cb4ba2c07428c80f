// Meshes loaded with a second thread preparing the meshes, as the viewer does at start-up,
// against meshes loaded one at a time as each is read; and the simplified meshes chosen per
// mesh from the tolerance and the mesh's distance.
#include "GLTestScene.h"

#include "support/SampleDirectory.h"
#include "support/SphereMesh.h"

#include "scene/ISceneNode.h"
#include "scene/ModelReader.h"
#include "scene/RenderContext.h"
#include "scene/RootSceneNode.h"
#include "view3d/core/DetailLevels.h"
#include "view3d/core/OrbitCamera.h"
#include "view3d/gl/MeshCompiler.h"
#include "view3d/gl/OpenGLMeshShapeDLSceneNode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

namespace torsanel {
namespace {

QImage Picture(ISceneNode& root) {
    OrbitCamera camera;
    RenderContext query(Identity(), ModeDraw);
    camera.ResetView(root.GetBounds(query));
    return test::GL().Render(test::Renderer(), root, camera.ViewMatrix(), QSize(240, 320));
}

TEST(DeferredMeshCompile, SecondThreadDrawsTheSameBodyAndReportsRisingProgressToTheTotal) {
    const std::string file = test::SampleDirectory() + "/Torsanel.TND";
    test::Renderer();
    ASSERT_TRUE(test::GL().MakeCurrent());
    ModelReadResult direct = ReadModelFile(file);
    ASSERT_TRUE(direct) << direct.error;

    std::vector<OpenGLMeshShapeDLSceneNode*> meshes;
    ModelReadResult deferred;
    {
        DeferredMeshCompile scope;
        deferred = ReadModelFile(file);
        ASSERT_TRUE(deferred) << deferred.error;
        meshes = scope.Take();
    }
    ASSERT_EQ(meshes.size(), AllMeshes(*deferred.root).size());
    std::size_t total = 0;
    for (const OpenGLMeshShapeDLSceneNode* mesh : meshes) {
        EXPECT_FALSE(mesh->Compiled());
        total += mesh->TriangleCount();
    }
    std::vector<std::pair<std::size_t, std::size_t>> progress;
    CompileMeshes(meshes, [&](std::size_t done, std::size_t all) { progress.emplace_back(done, all); });
    ASSERT_EQ(progress.size(), meshes.size() + 1);
    EXPECT_EQ(progress.front().first, 0u);
    EXPECT_EQ(progress.back().first, total);
    for (std::size_t i = 0; i < progress.size(); ++i) {
        EXPECT_EQ(progress[i].second, total);
        if (i > 0) {
            EXPECT_GE(progress[i].first, progress[i - 1].first);
        }
    }
    for (const OpenGLMeshShapeDLSceneNode* mesh : meshes)
        EXPECT_TRUE(mesh->Compiled());
    EXPECT_EQ(Picture(*deferred.root), Picture(*direct.root));
}

TEST(DetailChoice, EachMeshChoosesItsLevelFromItsSizeOnTheScreen) {
    ASSERT_TRUE(test::GL().MakeCurrent());
    OpenGLMeshShapeDLSceneNode mesh(nullptr, test::SphereMesh(40, 100, {0, 0, 0}, true),
                                    {{-100, -100, -100}, {100, 100, 100}});
    std::vector<Vec3> normals;
    mesh.ComputeVertexNormals(normals);
    mesh.SetDetailLevels(BuildDetailLevels(mesh.Data(), normals));
    ASSERT_TRUE(mesh.CompileDetailLevels());
    ASSERT_GE(mesh.DetailLevelCount(), 2u);
    EXPECT_FALSE(mesh.CompileDetailLevels()) << "nothing new handed over";

    // A sphere at a distance along the view, 500 pixels per unit at distance 1.
    const auto choose = [&](float distance, float tolerance, std::uint32_t mode = ModeDraw) {
        RenderContext context(Identity(), mode);
        Matrix34 at;
        at.translation = {0, 0, -distance};
        context.LoadModelMatrix(at);
        context.detailTolerance = tolerance;
        context.pixelsPerUnit = 500;
        return mesh.ChooseList(context);
    };
    // The stray a level may have on the screen: its error over the distance to the sphere's front.
    const auto pixels = [&](std::size_t level, float distance) {
        return mesh.DetailError(level) * 500 / (distance - 100 * std::sqrt(3.0f));
    };
    const float near = 400;
    EXPECT_EQ(choose(near, 0), OpenGLMeshShapeDLSceneNode::kFullDetail) << "still frames draw full detail";
    EXPECT_EQ(choose(near, 1000, ModePick), OpenGLMeshShapeDLSceneNode::kFullDetail)
        << "picks draw full detail";
    EXPECT_EQ(choose(near, pixels(0, near) * 0.9f), OpenGLMeshShapeDLSceneNode::kFullDetail);
    EXPECT_EQ(choose(near, pixels(0, near) * 1.1f), mesh.DetailList(0));
    EXPECT_EQ(choose(near, pixels(1, near) * 1.1f), mesh.DetailList(1));
    // Farther away the same tolerance allows a coarser level: here, far enough for level 1.
    const float tolerance = pixels(0, near) * 1.1f;
    const float far = 1.2f * mesh.DetailError(1) * 500 / tolerance + 100 * std::sqrt(3.0f);
    std::size_t expected = 0;
    while (expected + 1 < mesh.DetailLevelCount() && pixels(expected + 1, far) <= tolerance)
        ++expected;
    EXPECT_GT(expected, 0u);
    EXPECT_EQ(choose(far, tolerance), mesh.DetailList(expected));
    // Smaller on the screen than the tolerance: left out while moving.
    EXPECT_EQ(choose(near, 2000), 0u);
    // Reaching the eye: full detail whatever the tolerance.
    EXPECT_EQ(choose(50, 2000), OpenGLMeshShapeDLSceneNode::kFullDetail);
}

} // namespace
} // namespace torsanel
