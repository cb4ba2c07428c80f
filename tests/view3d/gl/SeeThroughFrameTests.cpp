// See-through structures in a frame, seen through the graphics calls and in the pixels: drawn after
// every solid structure, blended and lit without depth writes, back to front by their boxes' centres
// from any side, before the model's own translucent layers; never picked, so a click reaches what
// lies inside.
#include "GLTestScene.h"

#include "scene/ConstantTransformSceneNode.h"
#include "scene/IGraphicsCalls.h"
#include "scene/NonRenderSceneNode.h"
#include "support/SphereMesh.h"
#include "view3d/gl/OpenGLExtensions.h"
#include "view3d/gl/OpenGLGraphicsCalls.h"
#include "view3d/gl/OpenGLMeshShapeDLSceneNode.h"
#include "view3d/gl/OpenGLRGBBitmapMaterialSceneNode.h"
#include "view3d/gl/OpenGLVertexShaderMaterialSceneNode.h"
#include "view3d/gl/PickNameIndex.h"
#include "view3d/gl/SeeThroughPass.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace torsanel {
namespace {

using test::Pixel;

// Every mesh or display list a frame draws, with the render node drawing it (the last pick name loaded)
// and the OpenGL switches in force at that moment; the calls go on to OpenGL.
class DrawRecorder final : public IGraphicsCalls {
  public:
    struct Draw {
        std::uint32_t name = 0;
        bool depthWrites = false;
        bool blend = false;
        bool lighting = false;
    };

    void LoadModelview(const std::array<float, 16>& m) override { gl.LoadModelview(m); }
    void SetCullFace(bool back) override { gl.SetCullFace(back); }
    void LoadName(std::uint32_t name) override {
        current = name;
        gl.LoadName(name);
    }
    void CallList(std::uint32_t list) override {
        NoteDraw();
        gl.CallList(list);
    }
    void DrawMesh(const MeshBuffers& mesh) override {
        NoteDraw();
        gl.DrawMesh(mesh);
    }
    void NoteDraw() {
        GLboolean depth = GL_FALSE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depth);
        draws.push_back({current, depth == GL_TRUE, glIsEnabled(GL_BLEND) == GL_TRUE,
                         glIsEnabled(GL_LIGHTING) == GL_TRUE});
    }
    void SetClipPlane(const std::array<double, 4>* eyePlane) override { gl.SetClipPlane(eyePlane); }
    void ClearStencil() override { gl.ClearStencil(); }
    void SetCutStep(CutStep step) override { gl.SetCutStep(step); }
    void DrawQuad(const std::array<Vec3, 4>& corners, const std::array<float, 3>& colour) override {
        gl.DrawQuad(corners, colour);
    }

    OpenGLGraphicsCalls& gl = OpenGLGraphicsCalls::Instance();
    std::uint32_t current = 0;
    std::vector<Draw> draws;
};

// The view from behind the model: the camera 100 units behind (+y), looking along -y, z up.
Matrix34 BackView() {
    Matrix34 camera;
    camera.xAxis = {-1, 0, 0};
    camera.yAxis = {0, 0, 1};
    camera.zAxis = {0, 1, 0};
    camera.translation = {0, 100, 0};
    return Invert(camera);
}

class SeeThroughFrame : public ::testing::Test {
  protected:
    void SetUp() override {
        test::Renderer();
        ASSERT_TRUE(test::GL().MakeCurrent());
        defs = new NonRenderSceneNode(&root);
    }
    void TearDown() override { test::Renderer().SetGraphicsCalls(nullptr); }

    OpenGLRGBBitmapMaterialSceneNode* Colour(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        return new OpenGLRGBBitmapMaterialSceneNode(defs, {r, g, b}, 1, 1, {r, g, b});
    }
    // A ball of the radius whose centre is at y from the origin (the front camera stands at -100).
    RenderSceneNode* Ball(const char* name, float radius, float y, ISceneNode* material) {
        auto* mesh = new OpenGLMeshShapeDLSceneNode(defs, test::SphereMesh(16, radius, {0, 0, 0}, true),
                                                    {{-radius, -radius, -radius}, {radius, radius, radius}});
        Matrix34 m;
        m.translation = {0, y, 0};
        return new RenderSceneNode(new ConstantTransformSceneNode(&root, m), name, material, mesh);
    }
    std::vector<DrawRecorder::Draw> Record(const Matrix34& view) {
        DrawRecorder recorder;
        test::Renderer().SetGraphicsCalls(&recorder);
        test::GL().Render(test::Renderer(), root, view, QSize(64, 64));
        test::Renderer().SetGraphicsCalls(nullptr);
        return recorder.draws;
    }
    QImage Frame() { return test::RenderFrame(root); }

    RootSceneNode root;
    NonRenderSceneNode* defs = nullptr;
};

TEST_F(SeeThroughFrame, SolidFirstThenSeeThroughBackToFrontWithoutDepthWrites) {
    // A cage around a heart, a second see-through shell nearer the front, and a solid wall behind.
    RenderSceneNode* cage = Ball("Cage", 30, 10, Colour(240, 240, 240));
    RenderSceneNode* shell = Ball("Shell", 12, -15, Colour(200, 200, 255));
    RenderSceneNode* heart = Ball("Heart", 8, 5, Colour(220, 20, 20));
    RenderSceneNode* wall = Ball("Wall", 40, 200, Colour(20, 200, 20));
    cage->seeThrough = true;
    shell->seeThrough = true;
    std::vector<std::uint32_t> glass;
    if (VertexProgramsAvailable()) {
        auto* layer =
            new OpenGLVertexShaderMaterialSceneNode(defs, {0, 0, 0}, test::FlatColourProgram(1, 1, 0, 0.5f));
        RenderSceneNode* skin = Ball("Skin", 45, 0, layer);
        // The model's own translucent layer keeps its look when it is made see-through.
        skin->seeThrough = true;
        glass.push_back(skin->PickName());
    }

    struct ViewCase {
        const char* what;
        Matrix34 view;
        // The see-through ones, in the order they must be drawn: far first.
        std::vector<std::uint32_t> seeThroughOrder;
    };
    const ViewCase views[] = {
        {"from the front", test::FrontView(), {cage->PickName(), shell->PickName()}},
        {"from behind", BackView(), {shell->PickName(), cage->PickName()}},
    };
    for (const ViewCase& v : views) {
        SCOPED_TRACE(v.what);
        const std::vector<DrawRecorder::Draw> draws = Record(v.view);
        std::vector<std::uint32_t> order;
        for (const DrawRecorder::Draw& d : draws) {
            if (order.empty() || order.back() != d.name)
                order.push_back(d.name);
        }
        // Heart and wall first (in tree order), then the shells far to near, then the skin.
        std::vector<std::uint32_t> expected = {heart->PickName(), wall->PickName()};
        expected.insert(expected.end(), v.seeThroughOrder.begin(), v.seeThroughOrder.end());
        expected.insert(expected.end(), glass.begin(), glass.end());
        EXPECT_EQ(order, expected);
        for (const DrawRecorder::Draw& d : draws) {
            const bool seeThrough = d.name == cage->PickName() || d.name == shell->PickName();
            const bool translucent = std::find(glass.begin(), glass.end(), d.name) != glass.end();
            SCOPED_TRACE(d.name);
            EXPECT_EQ(d.depthWrites, !seeThrough && !translucent);
            EXPECT_EQ(d.blend, seeThrough || translucent);
            EXPECT_EQ(d.lighting, !translucent) << "see-through structures are lit";
        }
    }

    // The frame leaves depth writes on and the lit colour opaque for whatever draws next.
    GLboolean depth = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depth);
    EXPECT_TRUE(depth);
    GLfloat diffuse[4] = {};
    glGetMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
    EXPECT_EQ(diffuse[3], 1.0f);
}

TEST_F(SeeThroughFrame, AClickGoesThroughToWhatLiesInside) {
    RenderSceneNode* cage = Ball("Cage", 30, 0, Colour(240, 240, 240));
    RenderSceneNode* heart = Ball("Heart", 8, 0, Colour(220, 20, 20));
    RenderSceneNode* wall = Ball("Wall", 60, 200, Colour(20, 200, 20));
    const PickNameIndex names(root);
    const auto pick = [&](int x, int y) {
        return names.Find(test::GL().Pick(test::Renderer(), root, test::FrontView(), QSize(64, 64), x, y));
    };
    EXPECT_EQ(pick(32, 32), cage) << "solid, the cage is what the pointer is over";
    cage->seeThrough = true;
    EXPECT_EQ(pick(32, 32), heart) << "see-through, the click reaches the heart inside";
    EXPECT_EQ(pick(32, 18), wall) << "beside the heart it reaches what lies behind the cage";
    heart->seeThrough = true;
    EXPECT_EQ(pick(32, 32), wall);
    cage->visible = false;
    heart->seeThrough = false;
    EXPECT_EQ(pick(32, 32), heart);
}

TEST_F(SeeThroughFrame, TheHeartShowsThroughTheCageAndTheWallBehindIt) {
    RenderSceneNode* cage = Ball("Cage", 30, 0, Colour(240, 240, 240));
    Ball("Heart", 8, 0, Colour(220, 20, 20));
    Ball("Wall", 60, 200, Colour(20, 200, 20));
    const QImage solid = Frame();
    cage->seeThrough = true;
    const QImage faded = Frame();
    // At the middle: the cage's white when solid; red with a quarter of white over it when see-through.
    const QColor solidMiddle = Pixel(solid, 32, 32);
    const QColor fadedMiddle = Pixel(faded, 32, 32);
    EXPECT_GT(solidMiddle.green(), 150) << solidMiddle.name().toStdString();
    EXPECT_GT(fadedMiddle.red(), 2 * fadedMiddle.green()) << fadedMiddle.name().toStdString();
    EXPECT_GT(fadedMiddle.green(), 20) << "the cage still tints it: " << fadedMiddle.name().toStdString();
    // Beside the heart, inside the cage's outline: the green wall through the cage.
    const QColor besideFaded = Pixel(faded, 32, 18);
    EXPECT_GT(besideFaded.green(), besideFaded.red() + 40) << besideFaded.name().toStdString();
    EXPECT_GT(besideFaded.red(), 20) << besideFaded.name().toStdString();
    // Opacity as drawn: a quarter of the cage over three quarters of what lies behind.
    EXPECT_NEAR(kSeeThroughOpacity, 0.25f, 1e-6f);
}

} // namespace
} // namespace torsanel
