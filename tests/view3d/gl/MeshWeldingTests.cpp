/*
 * Checks how mesh preparation turns triangles into vertex buffers, plus the extension-name
 * matching it relies on. ExtensionListed must match whole space-separated names only. VertexWelder
 * merges corners whose position and texture coordinate compare equal, and numbers them in order of
 * first use. The MeshCompile fixture builds mesh nodes on a current GL context and reads back
 * their vertex counts: one per distinct corner, or a plain per-triangle layout once too many
 * distinct corners arise. The last test renders both layouts and expects identical pixels.
 */
#include "GLTestScene.h"

#include "support/SphereMesh.h"

#include "scene/NonRenderSceneNode.h"
#include "view3d/gl/OpenGLRGBBitmapMaterialSceneNode.h"

#include "view3d/gl/OpenGLExtensions.h"
#include "view3d/gl/OpenGLMeshShapeDLSceneNode.h"
#include "view3d/gl/VertexWelder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

namespace torsanel {
namespace {

// A listed name only counts when bounded by the string's start or end or by spaces; a longer name
// or a prefixed one sharing the text must not match.
TEST(ExtensionList, MatchesWholeEntriesOnly) {
    struct Case {
        const char* list;
        bool expected;
    };
    // The "program2 program" case shows that a rejected partial hit must not end the search before
    // the real entry further on.
    const Case cases[] = {
        {"GL_ARB_vertex_program", true},
        {"GL_ARB_vertex_program GL_EXT_foo", true},
        {"GL_EXT_foo GL_ARB_vertex_program", true},
        {"GL_EXT_foo GL_ARB_vertex_program GL_EXT_bar", true},
        {"GL_ARB_vertex_program_two GL_EXT_foo", false},
        {"GL_EXT_foo XGL_ARB_vertex_program", false},
        {"GL_ARB_vertex_program2 GL_ARB_vertex_program", true},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExtensionListed(c.list, "GL_ARB_vertex_program"), c.expected) << c.list;
    EXPECT_FALSE(ExtensionListed(nullptr, "GL_ARB_vertex_program"));
}

// Insert keys on the position and texture coordinate together and compares with float ==, so -0
// merges with 0 and a NaN never merges; isNew reports whether the returned index was just added.
TEST(VertexWelder, EqualValuesShareAVertexInOrderOfFirstUse) {
    VertexWelder welder(8);
    bool isNew = false;
    EXPECT_EQ(welder.Insert({1, 2, 3}, {0, 0}, isNew), 0u);
    EXPECT_TRUE(isNew);
    EXPECT_EQ(welder.Insert({1, 2, 3}, {0, 1}, isNew), 1u) << "same position, other texture coordinate";
    EXPECT_EQ(welder.Insert({1, 2, 3}, {0, 0}, isNew), 0u);
    EXPECT_FALSE(isNew);
    EXPECT_EQ(welder.Insert({-0.0f, 0, 0}, {0, 0}, isNew), 2u);
    EXPECT_EQ(welder.Insert({0.0f, -0.0f, 0}, {-0.0f, 0}, isNew), 2u) << "0 and -0 compare equal";
    EXPECT_EQ(welder.Insert({std::nanf(""), 0, 0}, {0, 0}, isNew), 3u);
    EXPECT_EQ(welder.Insert({std::nanf(""), 0, 0}, {0, 0}, isNew), 4u) << "a NaN equals nothing";
    // Five: indices 0 to 4 were handed out, the two NaN corners taking one each.
    EXPECT_EQ(welder.Count(), 5u);
}

class MeshCompile : public ::testing::Test {
  protected:
    // The renderer and a current context must exist before any mesh node compiles its buffers.
    void SetUp() override {
        test::Renderer();
        ASSERT_TRUE(test::GL().MakeCurrent());
    }
    // The node compiles on construction, so the count is read straight back with a null parent and
    // empty bounds.
    static std::uint32_t WeldedVertices(const MeshData& mesh) {
        OpenGLMeshShapeDLSceneNode node(nullptr, mesh, {});
        EXPECT_TRUE(node.Compiled());
        return node.VertexCount();
    }
};

TEST_F(MeshCompile, WeldsCornersByValue) {
    MeshData square = test::FacingSquare(1);
    EXPECT_EQ(WeldedVertices(square), 4u) << "one texture coordinate per position";

    MeshData apart = square;
    // Two triangles over six different texture indices give six distinct corners, even where
    // positions repeat.
    apart.texCoords = {{0, 0}, {1, 0}, {1, 1}, {0, 0.5f}, {0.5f, 0.5f}, {0.25f, 1}};
    apart.texTriangles = {{0, 1, 2}, {3, 4, 5}};
    EXPECT_EQ(WeldedVertices(apart), 6u) << "every corner distinct";

    MeshData seam = square;
    seam.texCoords.push_back({0.5f, 0.5f});
    // The second triangle pairs position 0 with the new coordinate 4, so 4 shared corners plus 1.
    seam.texTriangles = {{0, 1, 2}, {4, 2, 3}};
    EXPECT_EQ(WeldedVertices(seam), 5u) << "position 0 stands twice";

    MeshData untextured = square;
    untextured.texTriangles.clear();
    untextured.texCoords.clear();
    // The unused position still counts, showing vertices follow positions one to one when no
    // texture coordinates exist.
    untextured.positions.push_back({9, 9, 9});
    EXPECT_EQ(WeldedVertices(untextured), 5u) << "no welding without texture coordinates";

    EXPECT_EQ(WeldedVertices(MeshData{}), 0u) << "an empty mesh has empty buffers";
}

TEST_F(MeshCompile, TooManyWeldedVerticesFallBackToPlainTriangles) {
    // Three positions, each used with 30,000 texture coordinates: 90,000 distinct corners, more than
    // 16-bit indices address.
    MeshData mesh;
    // Each triangle reuses the same three positions but gets its own coordinate t at all three
    // corners: 3 × 30,000 = 90,000 distinct corners.
    mesh.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    for (std::uint16_t t = 0; t < 30000; ++t) {
        mesh.triangles.push_back({0, 1, 2});
        mesh.texTriangles.push_back({t, t, t});
        mesh.texCoords.push_back({static_cast<float>(t), 0});
    }
    EXPECT_EQ(WeldedVertices(mesh), 90000u);
}

// A picture of mesh under a 2 x 2 texture, red where v < 0.5 and green above.
QImage TexturedPicture(const MeshData& mesh) {
    // The bitmap material and the mesh hang under a non-rendering node; the RenderSceneNode pairs
    // them so the sphere draws with that texture.
    RootSceneNode root;
    auto* defs = new NonRenderSceneNode(&root);
    const std::vector<std::uint8_t> rows = {255, 0, 0, 255, 0, 0, 0, 255, 0, 0, 255, 0};
    auto* texture = new OpenGLRGBBitmapMaterialSceneNode(defs, {0, 0, 255}, 2, 2, rows);
    auto* shape = new OpenGLMeshShapeDLSceneNode(defs, mesh, {{-30, -30, -30}, {30, 30, 30}});
    new RenderSceneNode(&root, "Sphere", texture, shape);
    return test::RenderFrame(root, 128);
}

TEST_F(MeshCompile, WeldedAndUnweldedMeshesDrawTheSamePicture) {
    // One sphere welded (a texture coordinate for each position) and with every corner as it stands
    // (one for each triangle, so more distinct corners than 16-bit indices address). All the texture
    // coordinates fall in the red half, so both must give the same picture of a lit red sphere,
    // whichever way their buffers lie.
    const MeshData plain = test::SphereMesh(80, 30, {0, 0, 0}, false);
    // Texture indices equal position indices, so welding finds exactly one corner per position; v
    // = 0.25 keeps every sample in the red half.
    MeshData welded = plain;
    welded.texTriangles = welded.triangles;
    for (std::size_t p = 0; p < plain.positions.size(); ++p)
        welded.texCoords.push_back({static_cast<float>(p) * 1e-5f, 0.25f});
    MeshData apart = plain;
    for (std::size_t t = 0; t < plain.triangles.size(); ++t) {
        const auto k = static_cast<std::uint16_t>(t);
        apart.texTriangles.push_back({k, k, k});
        apart.texCoords.push_back({static_cast<float>(t) * 1e-5f, 0.25f});
    }
    // Guarantees the per-triangle mesh overflows the welded limit, so the comparison really
    // exercises the fallback layout.
    ASSERT_GT(3 * apart.triangles.size(), std::size_t{OpenGLMeshShapeDLSceneNode::kMaxWeldedVertices});

    const QImage expected = TexturedPicture(welded);
    // The centre and two points 24 pixels off it on a 128-pixel frame all lie on the sphere and
    // must be lit red.
    for (const auto& [x, y] : {std::pair{64, 64}, std::pair{64, 40}, std::pair{40, 64}}) {
        const QColor colour = test::Pixel(expected, x, y);
        EXPECT_GT(colour.red(), 100) << x << "," << y;
        EXPECT_EQ(colour.green(), 0) << x << "," << y;
    }
    EXPECT_EQ(TexturedPicture(apart), expected);
}

} // namespace
} // namespace torsanel
