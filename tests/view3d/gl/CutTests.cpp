// The body cut by a plane: the clip plane, the stencil count and the caps, seen through the graphics
// calls of real frames and in the pictures they make; picks past what the cut removed and onto caps.
#include "GLTestScene.h"

#include "support/BoxMesh.h"
#include "support/RecordingGraphicsCalls.h"
#include "support/SphereMesh.h"

#include "scene/ConstantTransformSceneNode.h"
#include "scene/NonRenderSceneNode.h"
#include "scene/math/SectionViewState.h"
#include "section/SectionFrames.h"
#include "view3d/core/DetailLevels.h"
#include "view3d/gl/BodyCut.h"
#include "view3d/gl/OpenGLExtensions.h"
#include "view3d/gl/OpenGLGraphicsCalls.h"
#include "view3d/gl/OpenGLMeshShapeDLSceneNode.h"
#include "view3d/gl/OpenGLRGBBitmapMaterialSceneNode.h"
#include "view3d/gl/OpenGLVertexShaderMaterialSceneNode.h"
#include "view3d/gl/PickNameIndex.h"
#include "view3d/gl/SectionViewShapeNode.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

namespace torsanel {
namespace {

using test::Near;
using test::Pixel;

constexpr int kSize = 128;
// The lit value of a full channel on a face turned to the viewer (see FrameTests).
constexpr int kLit = 218;

using CutRecorder = test::RecordingGraphicsCalls;

std::string ListLine(const OpenGLMeshShapeDLSceneNode* mesh) {
    return "mesh " + std::to_string(mesh->Buffers().vertexBuffer);
}

// Seen from FrontView (the eye at y = -100, x to the right, z up), about 1.55 pixels per unit at
// y = 0. Every material's texture differs from its colour, so a cap (the colour) is told from a face
// (the texture).
class Cut : public ::testing::Test {
  protected:
    void SetUp() override {
        test::Renderer();
        ASSERT_TRUE(test::GL().MakeCurrent());
        defs = new NonRenderSceneNode(&root);
        // A: closed, straddling the plane y = 0; B: closed, inside A; C: open (no bottom face),
        // straddling; D: wholly in front of the plane; E: wholly behind it, behind D.
        a = Add("A", Material({200, 100, 50}, {0, 255, 0}), BoxMesh({-30, -10, -12}, {-6, 10, 12}));
        b = Add("B", Material({40, 40, 220}, {0, 255, 0}), BoxMesh({-22, -4, -4}, {-14, 4, 4}));
        c = Add("C", Material({120, 120, 120}, {0, 255, 0}), OpenBoxMesh({6, -10, -12}, {30, 10, 12}));
        d = Add("D", Material({10, 10, 10}, {0, 0, 255}), BoxMesh({-5, -40, 14}, {5, -30, 24}));
        e = Add("E", Material({10, 10, 10}, {255, 0, 0}), BoxMesh({-12, 20, 5}, {12, 30, 35}));
    }
    void TearDown() override {
        test::Renderer().SetCut(std::nullopt);
        test::Renderer().SetGraphicsCalls(nullptr);
        test::Renderer().SetDetailTolerance(0);
    }

    // Faces apart and untextured (each face keeps its own flat normal); the material's one texel
    // colours it.
    static MeshData BoxMesh(Vec3 low, Vec3 high) {
        MeshData box = test::BoxMesh(low, high, true);
        box.texTriangles.clear();
        box.texCoords.clear();
        return box;
    }
    // The box without its bottom face.
    static MeshData OpenBoxMesh(Vec3 low, Vec3 high) {
        MeshData box = BoxMesh(low, high);
        box.triangles.erase(box.triangles.begin(), box.triangles.begin() + 2);
        return box;
    }
    OpenGLRGBBitmapMaterialSceneNode* Material(IMaterialSceneNode::Color colour,
                                               IMaterialSceneNode::Color texel) {
        return new OpenGLRGBBitmapMaterialSceneNode(defs, colour, 1, 1, {texel[0], texel[1], texel[2]});
    }
    OpenGLMeshShapeDLSceneNode* Mesh(const MeshData& mesh) {
        BoundingBox box = EmptyBox();
        for (const Vec3& p : mesh.positions)
            ExtendBox(box, p);
        return new OpenGLMeshShapeDLSceneNode(defs, mesh, box);
    }
    RenderSceneNode* Add(const char* name, ISceneNode* material, const MeshData& mesh,
                         ISceneNode* parent = nullptr) {
        auto* node = new RenderSceneNode(parent ? parent : &root, name, material, Mesh(mesh));
        meshes[name] = dynamic_cast<OpenGLMeshShapeDLSceneNode*>(node->GetShape());
        return node;
    }
    QImage Frame(std::optional<CutPlane> cut) {
        test::Renderer().SetCut(cut);
        return test::GL().Render(test::Renderer(), root, test::FrontView(), QSize(kSize, kSize));
    }
    RenderSceneNode* Pick(std::optional<CutPlane> cut, int x, int y) {
        test::Renderer().SetCut(cut);
        const PickNameIndex names(root);
        return names.Find(
            test::GL().Pick(test::Renderer(), root, test::FrontView(), QSize(kSize, kSize), x, y));
    }

    // Removes the front half, on the eye's side.
    static constexpr CutPlane kFrontOff{{0, 0, 0}, {0, -1, 0}};
    // Removes the back half: the eye is on the side kept.
    static constexpr CutPlane kBackOff{{0, 0, 0}, {0, 1, 0}};
    // Pixels: inside B; inside A beside B; inside C; where D lies before E.
    static constexpr int kInB[2] = {36, 64}, kInA[2] = {36, 52}, kInC[2] = {92, 64}, kAtD[2] = {64, 20};

    RootSceneNode root;
    NonRenderSceneNode* defs = nullptr;
    RenderSceneNode *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr, *e = nullptr;
    std::map<std::string, OpenGLMeshShapeDLSceneNode*> meshes;
};

// The cap's colour: the material's, lit as a face turned to the viewer.
int Capped(int channel) {
    return channel * kLit / 255;
}

TEST_F(Cut, ClosedMeshesAreTheOnesWithAnInside) {
    EXPECT_TRUE(meshes["A"]->IsClosed());
    EXPECT_TRUE(meshes["B"]->IsClosed());
    EXPECT_FALSE(meshes["C"]->IsClosed());
}

TEST_F(Cut, CapsFillTheCutOfClosedMeshesInTheirColourTheSmallerOnTop) {
    const QImage whole = Frame(std::nullopt);
    EXPECT_TRUE(Near(Pixel(whole, kInA[0], kInA[1]), 0, kLit, 0, 4)) << "uncut, A's front face";
    EXPECT_TRUE(Near(Pixel(whole, kAtD[0], kAtD[1]), 0, 0, kLit, 4)) << "uncut, D before E";

    const QImage cut = Frame(kFrontOff);
    QColor p = Pixel(cut, kInA[0], kInA[1]);
    EXPECT_TRUE(Near(p, Capped(200), Capped(100), Capped(50), 4)) << "A's cap: " << p.name().toStdString();
    p = Pixel(cut, kInB[0], kInB[1]);
    EXPECT_TRUE(Near(p, Capped(40), Capped(40), Capped(220), 4))
        << "B's cap over A's: " << p.name().toStdString();
    p = Pixel(cut, kInC[0], kInC[1]);
    EXPECT_TRUE(Near(p, 0, kLit, 0, 4))
        << "no cap on the open C: its inner back wall, lit as facing the eye: " << p.name().toStdString();
    p = Pixel(cut, kAtD[0], kAtD[1]);
    EXPECT_TRUE(Near(p, kLit, 0, 0, 4)) << "D is gone, E behind it shows: " << p.name().toStdString();
    EXPECT_EQ(Pixel(cut, 4, 124), Pixel(whole, 4, 124)) << "the background stays";

    // From the kept side the caps would lie behind the structures' own faces: the picture is the
    // whole front half.
    const QImage back = Frame(kBackOff);
    EXPECT_TRUE(Near(Pixel(back, kInA[0], kInA[1]), 0, kLit, 0, 4));
    EXPECT_TRUE(Near(Pixel(back, kAtD[0], kAtD[1]), 0, 0, kLit, 4)) << "D is in the half kept";
}

TEST_F(Cut, FrameDrawsTheCapsWithTheClipPlaneAndTheStencil) {
    CutRecorder calls;
    test::Renderer().SetGraphicsCalls(&calls);
    Frame(kFrontOff);
    const auto& log = calls.log;
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "clip on") << "before anything is drawn";
    // Keeps y >= 0, the back half: in eye coordinates (world y is eye -z, the plane 100 units ahead)
    // -z - 100 >= 0.
    EXPECT_NEAR(calls.lastPlane[0], 0.0, 1e-6);
    EXPECT_NEAR(calls.lastPlane[1], 0.0, 1e-6);
    EXPECT_NEAR(calls.lastPlane[2], -1.0, 1e-6);
    EXPECT_NEAR(calls.lastPlane[3], -100.0, 1e-3);
    EXPECT_EQ(calls.Count("clear stencil"), 1u);
    EXPECT_EQ(calls.Count(ListLine(meshes["D"])), 0u) << "wholly removed: not drawn at all";
    EXPECT_EQ(calls.Count(ListLine(meshes["E"])), 1u);
    EXPECT_EQ(calls.Count(ListLine(meshes["C"])), 1u) << "the open mesh is drawn, never counted";
    EXPECT_EQ(calls.Count("step count"), 2u) << "A and B";
    EXPECT_EQ(calls.Count("quad"), 2u);

    // Each cap: the count over the mesh with the clip plane on, then the quad without it. The larger
    // A comes first, so that B lies on top.
    const std::size_t capsStart = calls.Find("step count");
    const std::vector<std::string> cap = {"step count", "list", "clip off", "step fill", "quad", "clip on"};
    for (std::size_t k = 0; k < 2; ++k) {
        const std::string mesh = ListLine(meshes[k == 0 ? "A" : "B"]);
        for (std::size_t i = 0; i < cap.size(); ++i) {
            const std::string expected = cap[i] == "list" ? mesh : cap[i];
            ASSERT_LT(capsStart + 6 * k + i, log.size());
            EXPECT_EQ(log[capsStart + 6 * k + i], expected) << "cap " << k << ", call " << i;
        }
    }
    EXPECT_GT(capsStart, calls.Find(ListLine(meshes["E"]))) << "caps follow the solid structures";
    EXPECT_NEAR(calls.quadColours[0][0] * 255.0f, 200 * 0.8555f, 1.0f);
    EXPECT_NEAR(calls.quadColours[1][2] * 255.0f, 220 * 0.8555f, 1.0f);
    EXPECT_EQ(log[log.size() - 2], "clip off");
    EXPECT_EQ(log.back(), "step off");

    // The GL is left as a frame without a cut leaves it.
    EXPECT_FALSE(glIsEnabled(GL_CLIP_PLANE0));
    EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));
    GLint depthFunc = 0, frontFace = 0, twoSided = 1;
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
    glGetIntegerv(GL_FRONT_FACE, &frontFace);
    glGetIntegerv(GL_LIGHT_MODEL_TWO_SIDE, &twoSided);
    EXPECT_EQ(depthFunc, GL_LEQUAL);
    EXPECT_EQ(frontFace, GL_CCW);
    EXPECT_EQ(twoSided, GL_FALSE);
    std::array<GLboolean, 4> mask{};
    glGetBooleanv(GL_COLOR_WRITEMASK, mask.data());
    EXPECT_EQ(mask, (std::array<GLboolean, 4>{GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE}));
}

TEST_F(Cut, NoCapsFromTheKeptSideInPicksOrWithoutACut) {
    struct Case {
        const char* what;
        std::optional<CutPlane> cut;
        bool pick;
        std::size_t clips;
    };
    const Case cases[] = {
        {"the eye on the side kept", kBackOff, false, 1},
        {"a pick", kFrontOff, true, 1},
        {"no cut", std::nullopt, false, 0},
    };
    for (const Case& k : cases) {
        CutRecorder calls;
        test::Renderer().SetGraphicsCalls(&calls);
        if (k.pick)
            Pick(k.cut, kInA[0], kInA[1]);
        else
            Frame(k.cut);
        test::Renderer().SetGraphicsCalls(nullptr);
        EXPECT_EQ(calls.Count("clip on"), k.clips) << k.what;
        EXPECT_EQ(calls.Count("clip off"), k.clips) << k.what;
        EXPECT_EQ(calls.Count("clear stencil"), 0u) << k.what;
        EXPECT_EQ(calls.Count("step count"), 0u) << k.what;
        EXPECT_EQ(calls.Count("quad"), 0u) << k.what;
    }
}

TEST_F(Cut, PicksPassWhatTheCutRemovedAndFindTheCaps) {
    struct Case {
        const int* at;
        std::optional<CutPlane> cut;
        RenderSceneNode* expected;
    };
    const Case cases[] = {
        {kAtD, std::nullopt, d}, {kAtD, kFrontOff, e}, {kInB, kFrontOff, b},    {kInA, kFrontOff, a},
        {kInC, kFrontOff, c},    {kInA, kBackOff, a},  {kInB, std::nullopt, a},
    };
    for (const Case& k : cases) {
        const RenderSceneNode* found = Pick(k.cut, k.at[0], k.at[1]);
        EXPECT_EQ(found, k.expected) << "at " << k.at[0] << ", " << k.at[1] << (k.cut ? " cut" : " whole")
                                     << ": " << (found ? found->Name() : "nothing");
    }
    b->visible = false;
    EXPECT_EQ(Pick(kFrontOff, kInB[0], kInB[1]), a) << "a hidden structure has no cap to pick";
}

TEST_F(Cut, MirroredStructuresKeepTheirLight) {
    // A mirrored copy of the open box, cut, and one of a closed box wholly behind the plane.
    Matrix34 mirror;
    mirror.xAxis = {-1, 0, 0};
    auto* mirrored = new ConstantTransformSceneNode(&root, mirror);
    a->visible = b->visible = c->visible = e->visible = false;
    Add("C mirrored", Material({120, 120, 120}, {0, 255, 0}), OpenBoxMesh({6, -10, -12}, {30, 10, 12}),
        mirrored);
    Add("F mirrored", Material({10, 10, 10}, {255, 0, 0}), BoxMesh({-30, 20, 20}, {-6, 40, 40}), mirrored);
    const QImage cut = Frame(kFrontOff);
    // The mirrored open box lies where A was, over it; F at x 6..30, z 20..40.
    QColor p = Pixel(cut, 128 - kInC[0], kInC[1]);
    EXPECT_TRUE(Near(p, 0, kLit, 0, 4)) << "the inner wall is lit: " << p.name().toStdString();
    p = Pixel(cut, 92, 26);
    EXPECT_TRUE(Near(p, kLit, 0, 0, 4))
        << "an uncut mirrored box is lit as always: " << p.name().toStdString();
}

TEST_F(Cut, MovingFramesCountOnTheSimplifiedMeshTheyDraw) {
    a->visible = b->visible = c->visible = d->visible = e->visible = false;
    Add("Ball", Material({200, 200, 200}, {0, 255, 0}), test::SphereMesh(40, 25, {0, 0, 0}, true));
    OpenGLMeshShapeDLSceneNode* mesh = meshes["Ball"];
    ASSERT_TRUE(mesh->IsClosed());
    std::vector<Vec3> normals;
    mesh->ComputeVertexNormals(normals);
    mesh->SetDetailLevels(BuildDetailLevels(mesh->Data(), normals));
    mesh->CompileDetailLevels();
    ASSERT_GT(mesh->DetailLevelCount(), 0u);

    CutRecorder calls;
    test::Renderer().SetGraphicsCalls(&calls);
    test::Renderer().SetDetailTolerance(4.0f);
    Frame(kFrontOff);
    const std::size_t count = calls.Find("step count");
    ASSERT_LT(count + 1, calls.log.size());
    EXPECT_NE(calls.log[count + 1], ListLine(mesh)) << "a simplified form, as the frame drew";
    EXPECT_EQ(calls.Count(calls.log[count + 1]), 2u) << "the same list as the frame drew";
    // Too small on the screen to draw while moving: no cap either.
    test::Renderer().SetDetailTolerance(500.0f);
    calls.log.clear();
    Frame(kFrontOff);
    EXPECT_EQ(calls.Count("step count"), 0u);
}

TEST_F(Cut, SeeThroughDrawingGetsNoCap) {
    if (!VertexProgramsAvailable())
        GTEST_SKIP() << "the driver offers no ARB vertex programs";
    a->visible = b->visible = false;
    auto* glass =
        new OpenGLVertexShaderMaterialSceneNode(defs, {0, 0, 0}, test::FlatColourProgram(1, 0, 0, 0.5f));
    Add("Glass", glass, BoxMesh({-30, -10, -12}, {-6, 10, 12}));
    CutRecorder calls;
    test::Renderer().SetGraphicsCalls(&calls);
    Frame(kFrontOff);
    EXPECT_EQ(calls.Count(ListLine(meshes["Glass"])), 1u) << "drawn once, cut";
    EXPECT_EQ(calls.Count("step count"), 0u);
}

TEST_F(Cut, TheMarkerStaysWholeAndLeavesTheCapsTheirColour) {
    SectionViewState state;
    state.plane.u = {1, 0, 0};
    state.plane.v = {0, 0, 1};
    state.plane.normal = {0, 1, 0};
    auto* marker = new SectionViewShapeNode(&root, {}, state);
    marker->halfWidth = 60;
    marker->halfHeight = 60;
    CutRecorder calls;
    test::Renderer().SetGraphicsCalls(&calls);
    const QImage cut = Frame(kFrontOff);
    // After the caps, the marker unclipped: its fill beside the caps, its outline over everything.
    const std::size_t fill = calls.Find("step outside caps");
    ASSERT_LT(fill + 2, calls.log.size());
    EXPECT_GT(fill, calls.Find("quad", calls.Find("quad") + 1)) << "after both caps";
    EXPECT_EQ(calls.log[fill - 1], "clip off");
    EXPECT_EQ(calls.log[fill + 1], "step over everything");
    EXPECT_EQ(calls.log[fill + 2], "step off");
    QColor p = Pixel(cut, kInA[0], kInA[1]);
    EXPECT_TRUE(Near(p, Capped(200), Capped(100), Capped(50), 4)) << "A's cap: " << p.name().toStdString();
    p = Pixel(cut, kAtD[0], kAtD[1]);
    // Half the marker's (0.5, 0.5, 1) over E's lit red.
    EXPECT_TRUE(Near(p, (kLit + 128) / 2, 64, 128, 6))
        << "E behind the marker is tinted: " << p.name().toStdString();
}

TEST(CutPlane, RemovesTheSideTheSectionViewIsSeenFrom) {
    struct Case {
        SectionOrientation orientation;
        bool radiological;
        Vec3 removed;
    };
    // Without the switch that is the side the plane's normal points to.
    const Case cases[] = {
        {SectionOrientation::Transverse, false, {0, 0, 1}},
        {SectionOrientation::Transverse, true, {0, 0, -1}},
        {SectionOrientation::Coronal, false, {0, 1, 0}},
        {SectionOrientation::Coronal, true, {0, -1, 0}},
        {SectionOrientation::Sagittal, false, {1, 0, 0}},
        {SectionOrientation::Sagittal, true, {1, 0, 0}},
    };
    for (const Case& k : cases) {
        const SectionFrame frame = FrameFor(k.orientation, k.radiological);
        SectionPlane plane;
        plane.u = frame.u;
        plane.v = frame.v;
        plane.normal = frame.normal;
        plane.origin = {1, 2, 3};
        const CutPlane cut = CutPlaneFor(plane);
        EXPECT_EQ(cut.point, plane.origin);
        EXPECT_NEAR(Dot(cut.normal, k.removed), 1.0f, 1e-5f)
            << OrientationName(k.orientation) << (k.radiological ? " radiological" : "");
    }
}

} // namespace
} // namespace torsanel
