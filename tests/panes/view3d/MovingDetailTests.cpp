// The 3D view draws simplified meshes while the picture moves and the full meshes in the first frame
// after the motion, seen through the graphics calls of its frames.
#include "ViewTestModel.h"

#include "support/RecordingApplicationFunctions.h"
#include "support/SphereMesh.h"

#include "panes/view3d/OpenGLWindow.h"
#include "scene/IGraphicsCalls.h"
#include "scene/NonRenderSceneNode.h"
#include "scene/RenderSceneNode.h"
#include "scene/RootSceneNode.h"
#include "support/WaitFor.h"
#include "view3d/gl/OpenGLGraphicsCalls.h"
#include "view3d/gl/OpenGLMeshShapeDLSceneNode.h"
#include "view3d/gl/OpenGLRGBBitmapMaterialSceneNode.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace torsanel {
namespace {

constexpr int kSize = 300;

using test::WaitFor;

// Records what a frame draws of each mesh (a detail list, or kFullDetail for the whole mesh) and passes
// every call on to OpenGL, so frames still draw.
class ListRecorder final : public IGraphicsCalls {
  public:
    void LoadModelview(const std::array<float, 16>& m) override { gl.LoadModelview(m); }
    void SetCullFace(bool back) override { gl.SetCullFace(back); }
    void LoadName(std::uint32_t name) override { gl.LoadName(name); }
    void CallList(std::uint32_t list) override {
        lists.push_back(list);
        gl.CallList(list);
    }
    void DrawMesh(const MeshBuffers& mesh) override {
        lists.push_back(OpenGLMeshShapeDLSceneNode::kFullDetail);
        gl.DrawMesh(mesh);
    }
    void SetClipPlane(const std::array<double, 4>* plane) override { gl.SetClipPlane(plane); }
    void ClearStencil() override { gl.ClearStencil(); }
    void SetCutStep(CutStep step) override { gl.SetCutStep(step); }
    void DrawQuad(const std::array<Vec3, 4>& corners, const std::array<float, 3>& colour) override {
        gl.DrawQuad(corners, colour);
    }

    OpenGLGraphicsCalls& gl = OpenGLGraphicsCalls::Instance();
    std::vector<std::uint32_t> lists;
};

// A textured ball of 6,240 triangles filling most of the view, read on the loader's context.
OpenGLMeshShapeDLSceneNode* AddBall(RootSceneNode& root) {
    test::Loader().MakeCurrent();
    auto* defs = new NonRenderSceneNode(&root);
    auto* material = new OpenGLRGBBitmapMaterialSceneNode(defs, {200, 80, 80}, 1, 1, {200, 80, 80});
    auto* mesh = new OpenGLMeshShapeDLSceneNode(defs, test::SphereMesh(40, 300, {0, 0, 0}, true),
                                                {{-300, -300, -300}, {300, 300, 300}});
    new RenderSceneNode(&root, "Ball", material, mesh);
    return mesh;
}

TEST(FirstFrame, IsThePictureDrawnAheadAndTheSceneIsDrawnOnlyForTheNextOne) {
    test::RecordingApplicationFunctions app;
    RootSceneNode root;
    AddBall(root);
    auto* ball = dynamic_cast<RenderSceneNode*>(root.GetChild(1));
    ASSERT_NE(ball, nullptr);
    QWidget host;
    host.resize(kSize, kSize);
    auto* view = new OpenGLWindow(&host, app);
    view->SetClearColor(1, 1, 1);
    view->SetScene(&root);
    view->setGeometry(0, 0, kSize, kSize);
    view->SetMakesDetailLevels(false);
    int frames = 0;
    QObject::connect(view, &QOpenGLWidget::frameSwapped, [&] { ++frames; });
    view->PrepareFirstFrame(test::Loader());
    ListRecorder recorder;
    view->SetGraphicsCalls(&recorder);

    view->show();
    host.show();
    ASSERT_TRUE(WaitFor([&] { return frames > 0; })) << "the view's first frame";
    EXPECT_TRUE(recorder.lists.empty()) << "the first paint shows the picture drawn ahead";
    const QImage ahead = view->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(recorder.lists.empty()) << "so does a grab of it";

    const auto redraw = [&] {
        recorder.lists.clear();
        view->RequestRedraw();
        const int before = frames;
        EXPECT_TRUE(WaitFor([&] { return frames > before; }));
    };
    // Panes laid out while the window is shown ask for redraws that change nothing.
    redraw();
    EXPECT_TRUE(recorder.lists.empty()) << "a request that changes nothing keeps the picture";
    ball->SetHighlighted(true);
    redraw();
    EXPECT_FALSE(recorder.lists.empty()) << "a highlight draws the scene";
    ball->SetHighlighted(false);
    redraw();
    EXPECT_FALSE(recorder.lists.empty()) << "from the first frame drawn on, every frame is drawn";
    // The picture drawn ahead, on the loader's context, is the frame the view draws itself.
    const QImage drawn = view->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(ahead, drawn);
    const QColor middle = ahead.pixelColor(kSize / 2, kSize / 2);
    EXPECT_GT(middle.red(), 60) << "the ball is lit: " << middle.name().toStdString();
    view->SetGraphicsCalls(nullptr);
    delete view;
}

class MovingDetail : public ::testing::Test {
  protected:
    void SetUp() override {
        mesh = AddBall(root);

        host.resize(kSize, kSize);
        view = new OpenGLWindow(&host, app);
        view->SetScene(&root);
        view->setGeometry(0, 0, kSize, kSize);
        QObject::connect(view, &QOpenGLWidget::frameSwapped, [this] { ++frames; });
        view->show();
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        ASSERT_TRUE(WaitFor([&] { return view->DetailLevelsReady(); }))
            << "the levels are made after the first frame";
        ASSERT_GT(mesh->DetailLevelCount(), 0u);
        view->SetGraphicsCalls(&recorder);
    }
    void TearDown() override {
        view->SetGraphicsCalls(nullptr);
        // The view's builder reads the meshes: the view goes first.
        delete view;
        test::Loader().MakeCurrent();
    }

    void Send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(at), view->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(view, &event);
    }
    // The lists the next frame calls, once it is on the screen.
    std::vector<std::uint32_t> NextFrame() {
        recorder.lists.clear();
        const int before = frames;
        EXPECT_TRUE(WaitFor([&] { return frames > before; }, 10000)) << "a frame follows";
        return recorder.lists;
    }
    bool IsDetailList(std::uint32_t list) const {
        for (std::size_t k = 0; k < mesh->DetailLevelCount(); ++k) {
            if (mesh->DetailList(k) == list)
                return true;
        }
        return false;
    }

    test::RecordingApplicationFunctions app;
    RootSceneNode root;
    OpenGLMeshShapeDLSceneNode* mesh = nullptr;
    QWidget host;
    OpenGLWindow* view = nullptr;
    ListRecorder recorder;
    int frames = 0;
};

TEST_F(MovingDetail, DragDrawsSimplifiedAndTheFirstFrameAfterItFullDetail) {
    // No frame fits a budget of nothing: every moving frame is simplified.
    view->SetFrameBudget(0.0);
    view->update();
    EXPECT_EQ(NextFrame(), std::vector<std::uint32_t>{OpenGLMeshShapeDLSceneNode::kFullDetail})
        << "a still frame";

    const QPoint start(kSize / 2, kSize / 2);
    Send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    for (int step = 1; step <= 4; ++step) {
        Send(QEvent::MouseMove, start + QPoint(6 * step, 2 * step), Qt::NoButton, Qt::LeftButton);
        const std::vector<std::uint32_t> lists = NextFrame();
        ASSERT_EQ(lists.size(), 1u) << "step " << step;
        EXPECT_TRUE(IsDetailList(lists[0])) << "step " << step << " drew list " << lists[0];
    }
    EXPECT_TRUE(view->IsMoving());
    Send(QEvent::MouseButtonRelease, start + QPoint(24, 8), Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(view->IsMoving());
    EXPECT_EQ(NextFrame(), std::vector<std::uint32_t>{OpenGLMeshShapeDLSceneNode::kFullDetail})
        << "the first frame after the drag";
    EXPECT_EQ(view->LastFrameTolerance(), 0.0f);
}

TEST_F(MovingDetail, WheelBurstSettlesToFullDetailByItself) {
    view->SetFrameBudget(0.0);
    view->update();
    NextFrame();
    QWheelEvent wheel(QPointF(kSize / 2, kSize / 2), view->mapToGlobal(QPointF(kSize / 2, kSize / 2)),
                      QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &wheel);
    const std::vector<std::uint32_t> moving = NextFrame();
    ASSERT_EQ(moving.size(), 1u);
    EXPECT_TRUE(IsDetailList(moving[0]));
    // Nothing more happens: once the picture rests, one full frame comes by itself.
    EXPECT_EQ(NextFrame(), std::vector<std::uint32_t>{OpenGLMeshShapeDLSceneNode::kFullDetail});
}

TEST_F(MovingDetail, MotionFromOutsideTheViewDrawsSimplifiedUntilItRests) {
    // The section plane stepping or dragged: each step one moving frame, full detail once it rests.
    view->SetFrameBudget(0.0);
    view->update();
    NextFrame();
    for (int step = 1; step <= 3; ++step) {
        view->RequestMovingRedraw();
        const std::vector<std::uint32_t> lists = NextFrame();
        ASSERT_EQ(lists.size(), 1u) << "step " << step;
        EXPECT_TRUE(IsDetailList(lists[0])) << "step " << step << " drew list " << lists[0];
        EXPECT_TRUE(view->IsMoving());
    }
    EXPECT_EQ(NextFrame(), std::vector<std::uint32_t>{OpenGLMeshShapeDLSceneNode::kFullDetail})
        << "the frame once the motion rests, by itself";
    EXPECT_FALSE(view->IsMoving());
    // The motion ended from outside (the plane's drag released): full detail at once.
    view->RequestMovingRedraw();
    ASSERT_EQ(NextFrame().size(), 1u);
    view->EndMovingRedraw();
    EXPECT_FALSE(view->IsMoving());
    EXPECT_EQ(NextFrame(), std::vector<std::uint32_t>{OpenGLMeshShapeDLSceneNode::kFullDetail});
    // A plain request once the picture has rested a while is a still frame.
    QTest::qWait(400);
    view->RequestRedraw();
    EXPECT_EQ(NextFrame(), std::vector<std::uint32_t>{OpenGLMeshShapeDLSceneNode::kFullDetail});
}

TEST_F(MovingDetail, ModelsWhoseFramesFitTheBudgetNeverChange) {
    view->SetFrameBudget(60.0);
    view->update();
    NextFrame();
    const QPoint start(kSize / 2, kSize / 2);
    Send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    for (int step = 1; step <= 3; ++step) {
        Send(QEvent::MouseMove, start + QPoint(5 * step, 0), Qt::NoButton, Qt::LeftButton);
        EXPECT_EQ(NextFrame(), std::vector<std::uint32_t>{OpenGLMeshShapeDLSceneNode::kFullDetail})
            << "step " << step;
    }
    Send(QEvent::MouseButtonRelease, start + QPoint(15, 0), Qt::LeftButton, Qt::NoButton);
}

} // namespace
} // namespace torsanel
