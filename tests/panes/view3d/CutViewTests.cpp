// The 3D view's cut: its switch, the plane it reads from the section view's marker at every frame, and
// its frames and picks with the cut, seen through the graphics calls.
#include "ViewTestModel.h"

#include "support/RecordingGraphicsCalls.h"

#include "panes/view3d/OpenGLWindow.h"
#include "scene/RenderContext.h"
#include "scene/math/SectionViewState.h"
#include "section/SectionFrames.h"
#include "support/WaitFor.h"
#include "view3d/gl/BodyCut.h"
#include "view3d/gl/SectionViewShapeNode.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace torsanel {
namespace {

constexpr int kSize = 400;

using test::WaitFor;

// The test body (ViewTestModel: the heart and the liver, boxes of side 400 about y = 0, the glass in
// front of the heart at y = -300) with a section marker as the section view adds it: the radiological
// coronal plane through y = 0, whose cut removes the front half.
class CutView : public ::testing::Test {
  protected:
    void SetUp() override {
        model.Connect(app);
        const SectionFrame frame = FrameFor(SectionOrientation::Coronal, true);
        state.plane.u = frame.u;
        state.plane.v = frame.v;
        state.plane.normal = frame.normal;
        RenderContext query(Identity(), ModeDraw);
        marker = new SectionViewShapeNode(model.root.get(), model.root->GetBounds(query), state);
        marker->halfWidth = 50;
        marker->halfHeight = 50;
        host.resize(kSize, kSize);
        view = new OpenGLWindow(&host, app);
        view->SetClearColor(1, 1, 1);
        view->SetScene(model.root.get());
        view->setGeometry(0, 0, kSize, kSize);
        QObject::connect(view, &QOpenGLWidget::frameSwapped, [this] { ++frames; });
    }
    void TearDown() override {
        view->SetGraphicsCalls(nullptr);
        delete view;
    }
    void Show() {
        view->show();
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        ASSERT_TRUE(WaitFor([&] { return view->HasWorkingContext() && frames > 0; }));
    }
    // Asks for a frame and waits for it, with the calls recorded.
    void Redraw() {
        calls.log.clear();
        const int before = frames;
        view->RequestRedraw();
        ASSERT_TRUE(WaitFor([&] { return frames > before; }));
    }
    // Where a model point appears in the view, in logical pixels.
    QPoint ScreenOf(Vec3 p) const {
        const Vec3 eye = TransformPoint(view->Camera().ViewMatrix(), p);
        const double f = 1.0 / std::tan(22.5 * 3.14159265358979 / 180.0);
        const double half = kSize / 2.0;
        return {static_cast<int>(half + f * static_cast<double>(eye.x / -eye.z) * half),
                static_cast<int>(half - f * static_cast<double>(eye.y / -eye.z) * half)};
    }

    test::ViewTestModel model;
    test::RecordingApplicationFunctions app;
    SectionViewState state;
    SectionViewShapeNode* marker = nullptr;
    QWidget host;
    OpenGLWindow* view = nullptr;
    int frames = 0;
    test::RecordingGraphicsCalls calls;
};

TEST_F(CutView, TheSwitchCutsWithTheSectionPlaneWhileTheSectionViewIsShown) {
    QSignalSpy changed(view, &OpenGLWindow::cut3DChanged);
    EXPECT_FALSE(view->IsCut3D()) << "off at start";
    EXPECT_FALSE(view->CurrentCut());
    view->SetCut3D(true);
    view->SetCut3D(true);
    ASSERT_EQ(changed.count(), 1) << "told once per change";
    EXPECT_TRUE(changed.front().front().toBool());
    ASSERT_TRUE(view->CurrentCut());
    EXPECT_EQ(*view->CurrentCut(), CutPlaneFor(state.plane));
    EXPECT_NEAR(view->CurrentCut()->normal.y, -1.0f, 1e-6f) << "the front half goes";

    // It follows the plane as the section view moves it, and the frame the view shows.
    state.plane.origin = {0, -50, 0};
    EXPECT_EQ(view->CurrentCut()->point, state.plane.origin);
    marker->shown = false;
    EXPECT_FALSE(view->CurrentCut()) << "the section view is not shown";
    marker->shown = true;
    view->SetCut3D(false);
    EXPECT_FALSE(view->CurrentCut());
    EXPECT_EQ(changed.count(), 2);
    EXPECT_FALSE(changed.back().front().toBool());
}

TEST_F(CutView, FramesAndPicksAreCutOnlyWhileTheSwitchIsOnAndTheSectionViewShown) {
    Show();
    view->SetGraphicsCalls(&calls);
    struct Case {
        const char* what;
        bool on;
        bool shown;
        bool cut;
    };
    const Case cases[] = {
        {"off", false, true, false},
        {"on", true, true, true},
        {"on, section view hidden", true, false, false},
    };
    const QPoint heart = ScreenOf({-300, -300, 0});
    for (const Case& c : cases) {
        view->SetCut3D(c.on);
        marker->shown = c.shown;
        Redraw();
        EXPECT_EQ(calls.Count("clip on") > 0, c.cut) << c.what;
        // Heart, liver and the loose box are closed boxes the plane crosses, seen from the side removed.
        EXPECT_EQ(calls.Count("step count"), c.cut ? 3u : 0u) << c.what;
        // At the heart, the glass in front of it is removed; the heart's cap is picked.
        EXPECT_EQ(view->Pick(heart), model.Render("Heart")) << c.what;
    }
}

TEST_F(CutView, APictureDrawnAheadStandsOnlyForTheCutItShows) {
    view->PrepareFirstFrame(test::Loader());
    view->SetCut3D(true);
    view->SetGraphicsCalls(&calls);
    Show();
    EXPECT_GT(calls.Count("clip on"), 0u) << "drawn ahead whole, the first paint draws the cut body";
}

} // namespace
} // namespace torsanel
