#include "GLTestScene.h"

#include "scene/ConstantTransformSceneNode.h"
#include "scene/NonRenderSceneNode.h"
#include "view3d/gl/OpenGLExtensions.h"
#include "view3d/gl/OpenGLMeshShapeDLSceneNode.h"
#include "view3d/gl/OpenGLRGBBitmapMaterialSceneNode.h"
#include "view3d/gl/OpenGLVertexShaderMaterialSceneNode.h"
#include "view3d/gl/PickNameIndex.h"
#include "view3d/gl/PictureKey.h"
#include "view3d/gl/SectionViewShapeNode.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>

namespace torsanel {
namespace {

using test::Near;
using test::Pixel;

// The lit value of a texel of 255 facing the viewer: global ambient 0.2 and the light's ambient 0.5
// on the default ambient 0.2, plus the default diffuse 0.8 times N.L = 2 / sqrt(5).
constexpr int kLit = 218;

// Translucent materials are vertex programs, which a driver may lack.
constexpr const char* kNeedsVertexPrograms = "skipped: the driver offers no ARB vertex programs";

// A 5 x 4 texture: rows of 15 bytes, so rows start off the 4-byte alignment. The bottom half
// (v < 0.5) is red, the top half green.
std::vector<std::uint8_t> RedGreenRows() {
    std::vector<std::uint8_t> pixels;
    for (int row = 0; row < 4; ++row) {
        for (int x = 0; x < 5; ++x) {
            pixels.push_back(row < 2 ? 255 : 0);
            pixels.push_back(row >= 2 ? 255 : 0);
            pixels.push_back(0);
        }
    }
    return pixels;
}

class Frame : public ::testing::Test {
  protected:
    void SetUp() override {
        test::Renderer();
        ASSERT_TRUE(test::GL().MakeCurrent());
        defs = new NonRenderSceneNode(&root);
        texture = new OpenGLRGBBitmapMaterialSceneNode(defs, {0, 255, 0}, 5, 4, RedGreenRows());
    }

    OpenGLMeshShapeDLSceneNode* Square(float half) {
        return new OpenGLMeshShapeDLSceneNode(defs, test::FacingSquare(half),
                                              {{-half, 0, -half}, {half, 0, half}});
    }
    ISceneNode* At(float x, float y, bool mirrored = false) {
        Matrix34 m;
        m.translation = {x, y, 0};
        if (mirrored)
            m.xAxis = {-1, 0, 0};
        return new ConstantTransformSceneNode(&root, m);
    }
    OpenGLVertexShaderMaterialSceneNode* Translucent(float r, float g, float b) {
        return new OpenGLVertexShaderMaterialSceneNode(defs, {0, 0, 0},
                                                       test::FlatColourProgram(r, g, b, 0.5f));
    }

    RootSceneNode root;
    NonRenderSceneNode* defs = nullptr;
    OpenGLRGBBitmapMaterialSceneNode* texture = nullptr;
};

TEST_F(Frame, EmptySceneShowsTheGradientAlone) {
    const QImage image = test::RenderFrame(root);
    EXPECT_TRUE(Near(Pixel(image, 0, 0), 255, 255, 255, 4)) << "top left is white";
    EXPECT_TRUE(Near(Pixel(image, 63, 63), 230, 230, 255, 4)) << "bottom right is darkest";
    EXPECT_TRUE(Near(Pixel(image, 63, 0), 242, 242, 255, 4));
    EXPECT_TRUE(Near(Pixel(image, 0, 63), 242, 242, 255, 4));
}

TEST_F(Frame, OpaqueTexturedShapeIsLitAndKeepsUnalignedRows) {
    new RenderSceneNode(At(0, 0), "Square", texture, Square(30));
    const QImage image = test::RenderFrame(root);
    EXPECT_TRUE(Near(Pixel(image, 32, 44), kLit, 0, 0, 4)) << "bottom row red";
    EXPECT_TRUE(Near(Pixel(image, 32, 21), 0, kLit, 0, 4)) << "top row green, read from its own bytes";
}

TEST_F(Frame, HighlightDrawsSixtyPercentRedOver) {
    auto* node = new RenderSceneNode(At(0, 0), "Square", texture, Square(30));
    node->SetHighlighted(true);
    QImage image = test::RenderFrame(root);
    // 0.6 x (1, 0.3, 0.3) over 0.4 x the lit green texel.
    EXPECT_TRUE(Near(Pixel(image, 32, 21), 153, 46 + kLit * 4 / 10, 46, 4))
        << Pixel(image, 32, 21).name().toStdString();
    node->SetHighlighted(false);
    image = test::RenderFrame(root);
    EXPECT_TRUE(Near(Pixel(image, 32, 21), 0, kLit, 0, 4));
}

TEST_F(Frame, MirroredInstanceShowsItsFrontFaceLit) {
    new RenderSceneNode(At(0, 0, true), "Mirrored", texture, Square(30));
    const QImage image = test::RenderFrame(root);
    EXPECT_TRUE(Near(Pixel(image, 32, 21), 0, kLit, 0, 4)) << Pixel(image, 32, 21).name().toStdString();
}

TEST_F(Frame, NextFrameCullsBackFacesAgainAfterAMirroredLastNode) {
    // The mirrored node is the last drawn, so its frame ends culling front faces.
    new RenderSceneNode(At(0, 0, true), "Mirrored", texture, Square(30));
    EXPECT_TRUE(Near(Pixel(test::RenderFrame(root), 32, 21), 0, kLit, 0, 4));

    // Left a square facing the viewer, right one turned away from it (a half turn, not a mirror).
    RootSceneNode next;
    auto* nextDefs = new NonRenderSceneNode(&next);
    auto* square =
        new OpenGLMeshShapeDLSceneNode(nextDefs, test::FacingSquare(12), {{-12, 0, -12}, {12, 0, 12}});
    Matrix34 left;
    left.translation = {-16, 0, 0};
    Matrix34 right;
    right.xAxis = {-1, 0, 0};
    right.yAxis = {0, -1, 0};
    right.translation = {16, 0, 0};
    new RenderSceneNode(new ConstantTransformSceneNode(&next, left), "Front", texture, square);
    new RenderSceneNode(new ConstantTransformSceneNode(&next, right), "Back", texture, square);
    const QImage image = test::RenderFrame(next);
    EXPECT_TRUE(Near(Pixel(image, 20, 28), 0, kLit, 0, 4)) << Pixel(image, 20, 28).name().toStdString();
    EXPECT_EQ(Pixel(image, 44, 28).blue(), 255) << "the turned-away square is culled, the background shows: "
                                                << Pixel(image, 44, 28).name().toStdString();
}

TEST_F(Frame, TranslucentShapesBlendAfterOpaqueOnesWithoutWritingDepth) {
    if (!VertexProgramsAvailable())
        GTEST_SKIP() << kNeedsVertexPrograms;
    // Listed first and nearest, yet drawn last: both translucent squares show over the opaque one
    // and through each other, whichever of them is drawn first.
    new RenderSceneNode(At(0, -20), "Near", Translucent(1, 0, 0), Square(30));
    new RenderSceneNode(At(0, -10), "Far", Translucent(0, 0, 1), Square(30));
    new RenderSceneNode(At(0, 0), "Opaque", texture, Square(30));
    const QColor c = Pixel(test::RenderFrame(root), 32, 21);
    EXPECT_GT(c.red(), 50) << c.name().toStdString();
    EXPECT_GT(c.green(), 40) << c.name().toStdString();
    EXPECT_GT(c.blue(), 50) << c.name().toStdString();
}

TEST_F(Frame, FrameEndLeavesNoSwitchOn) {
    if (!VertexProgramsAvailable())
        GTEST_SKIP() << kNeedsVertexPrograms;
    new RenderSceneNode(At(0, 0, true), "Mirrored", texture, Square(30));
    new RenderSceneNode(At(0, -10), "Glass", Translucent(1, 0, 0), Square(5));
    test::RenderFrame(root);
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_PROGRAM_ARB));
    GLboolean depthWrites = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    EXPECT_TRUE(depthWrites);

    // The next frame's background is unlit, and it culls back faces again after a mirrored last node.
    RootSceneNode empty;
    const QImage background = test::RenderFrame(empty);
    EXPECT_TRUE(Near(Pixel(background, 0, 0), 255, 255, 255, 4));
    RootSceneNode plain;
    auto* plainDefs = new NonRenderSceneNode(&plain);
    auto* square =
        new OpenGLMeshShapeDLSceneNode(plainDefs, test::FacingSquare(30), {{-30, 0, -30}, {30, 0, 30}});
    new RenderSceneNode(&plain, "Plain", texture, square);
    EXPECT_TRUE(Near(Pixel(test::RenderFrame(plain), 32, 21), 0, kLit, 0, 4));
}

TEST_F(Frame, PickFindsTheNearestOpaqueStructure) {
    if (!VertexProgramsAvailable())
        GTEST_SKIP() << kNeedsVertexPrograms;
    auto* near = new RenderSceneNode(At(0, -10), "Near", texture, Square(8));
    auto* far = new RenderSceneNode(At(0, 0), "Far", texture, Square(30));
    new RenderSceneNode(At(0, -20), "Glass", Translucent(1, 0, 0), Square(30));
    const PickNameIndex names(root);
    const auto pick = [&](int x, int y) {
        return names.Find(test::GL().Pick(test::Renderer(), root, test::FrontView(), QSize(64, 64), x, y));
    };
    // A frame of the same size first, so the projection read below is the one the pick sets up too.
    test::RenderFrame(root);
    std::array<GLfloat, 16> before{}, after{};
    glMatrixMode(GL_PROJECTION);
    glGetFloatv(GL_PROJECTION_MATRIX, before.data());

    EXPECT_EQ(pick(32, 32), near) << "nearest wins; the translucent glass in front is never hit";
    EXPECT_EQ(pick(32, 12), far);
    EXPECT_EQ(pick(1, 1), nullptr);
    near->visible = false;
    EXPECT_EQ(pick(32, 32), far) << "hidden structures are not picked";

    glGetFloatv(GL_PROJECTION_MATRIX, after.data());
    EXPECT_EQ(before, after) << "a pick leaves the projection as it found it";
}

TEST_F(Frame, SectionMarkerIsDrawnLastAndNeverPicked) {
    if (!VertexProgramsAvailable())
        GTEST_SKIP() << kNeedsVertexPrograms;
    // A coronal plane 5 units in front of the opaque square, behind a translucent red one; the
    // marker shows a 20 x 20 unit rectangle at zoom 1.
    new RenderSceneNode(At(0, 0), "Opaque", texture, Square(30));
    new RenderSceneNode(At(0, -20), "Glass", Translucent(1, 0, 0), Square(30));
    SectionViewState state;
    state.plane.u = {1, 0, 0};
    state.plane.v = {0, 0, 1};
    state.plane.normal = {0, -1, 0};
    state.plane.origin = {0, -5, 0};
    auto* marker = new SectionViewShapeNode(&root, {}, state);
    marker->halfWidth = 10;
    marker->halfHeight = 10;

    // Marker over (red over green), not red over (marker over green). The rectangle covers rows
    // 24 to 40 of the picture.
    QColor c = Pixel(test::RenderFrame(root), 32, 26);
    EXPECT_TRUE(Near(c, 128, 118, 128, 6)) << c.name().toStdString();
    // Outside its rectangle only the glass covers the square.
    c = Pixel(test::RenderFrame(root), 32, 21);
    EXPECT_TRUE(Near(c, 128, kLit / 2, 0, 6)) << c.name().toStdString();

    const PickNameIndex names(root);
    const auto pick = [&](int x, int y) {
        return names.Find(test::GL().Pick(test::Renderer(), root, test::FrontView(), QSize(64, 64), x, y));
    };
    EXPECT_EQ(pick(32, 26)->Name(), "Opaque") << "the marker in front is not a structure";
    marker->shown = false;
    c = Pixel(test::RenderFrame(root), 32, 26);
    EXPECT_TRUE(Near(c, 128, kLit / 2, 0, 6)) << "a hidden marker draws nothing";
}

// A picture drawn ahead stands while its key stands: the key changes with what the frame shows and
// only with that.
TEST_F(Frame, PictureKeyFollowsWhatTheFrameShows) {
    auto* node = new RenderSceneNode(At(0, 0), "Square", texture, Square(30));
    SectionViewState state;
    auto* marker = new SectionViewShapeNode(&root, {}, state);
    marker->shown = false;
    const std::uint64_t start = PictureKey(root);

    // The section view is laid out while the window is shown: its size alone draws nothing.
    marker->halfWidth = 50;
    marker->halfHeight = 15;
    EXPECT_EQ(PictureKey(root), start) << "hidden marker resized";

    marker->shown = true;
    const std::uint64_t shown = PictureKey(root);
    EXPECT_NE(shown, start) << "marker shown";
    marker->halfWidth = 60;
    EXPECT_NE(PictureKey(root), shown) << "shown marker resized";
    marker->halfWidth = 50;
    EXPECT_EQ(PictureKey(root), shown);

    state.plane.origin.z += 1;
    EXPECT_NE(PictureKey(root), shown) << "plane moved";
    state.plane.origin.z -= 1;

    node->visible = false;
    EXPECT_NE(PictureKey(root), shown) << "structure hidden";
    node->visible = true;
    node->SetHighlighted(true);
    EXPECT_NE(PictureKey(root), shown) << "structure highlighted";
}

} // namespace
} // namespace torsanel
