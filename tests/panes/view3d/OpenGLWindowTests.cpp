/*
 * Drives the 3D view with real Qt mouse, wheel and key events over the ViewTestModel scene, then
 * checks what it picks, selects, names, zooms, offers in menus, lays out, paints and reports on
 * context failure. The View fixture shows the view inside a host widget and waits for a working
 * context, then clears the recorded application calls so each test sees only the calls it causes.
 * ScreenOf projects model points through the view's current camera, so targets such as Heart()
 * follow every camera change. Results are read back through RecordingApplicationFunctions counters
 * and lists and through the view's own accessors.
 */
#include "ViewTestModel.h"

#include "support/Hover.h"
#include "support/MenuAnswer.h"

#include "layout/BitmapButton.h"
#include "layout/FlushLayout.h"
#include "layout/GroupSizeable.h"
#include "layout/HWndSizeable.h"
#include "layout/HorizontalSplitSizeable.h"
#include "panes/view3d/ContextCheck.h"
#include "panes/view3d/OpenGLWindow.h"
#include "panes/view3d/PickPoint.h"
#include "scene/RenderContext.h"
#include "selection/SceneSelectionNode.h"
#include "support/WaitFor.h"

#include <QApplication>
#include <QMenu>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace torsanel {
namespace {

using test::RecordingApplicationFunctions;

// Side of the host and of the view in logical pixels; ScreenOf takes kSize / 2 as the centre of
// the picture, so the view must stay square at this size.
constexpr int kSize = 400;

using test::WaitFor;

class View : public ::testing::Test {
  protected:
    // Scene and structures are set before show so that the first frame already has the model;
    // WaitFor then polls until the view reports a usable context.
    void SetUp() override {
        model.Connect(app);
        host.resize(kSize, kSize);
        view = new OpenGLWindow(&host, app);
        view->SetClearColor(1, 1, 1);
        view->SetScene(model.root.get());
        view->SetStructures(model.structures.get());
        view->setGeometry(0, 0, kSize, kSize);
        view->show();
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        ASSERT_TRUE(WaitFor([&] { return view->HasWorkingContext(); })) << "the view's context came up";
        // Showing the window may already record calls such as status texts; clearing here keeps
        // every count in the tests relative to the test's own actions.
        app.Clear();
    }

    // Where a model point appears in the view, in logical pixels.
    QPoint ScreenOf(Vec3 p) const {
        const Vec3 eye = TransformPoint(view->Camera().ViewMatrix(), p);
        // f is the cotangent of half a 45-degree vertical field of view, about 2.414, so ScreenOf
        // is only right while the view projects with that angle onto a square viewport.
        const double f = 1.0 / std::tan(22.5 * 3.14159265358979 / 180.0);
        const double half = kSize / 2.0;
        // Perspective divide by -eye.z, since the eye looks down negative z. For example, eye.x /
        // -eye.z = 0.1 gives x = 200 + 2.414 * 0.1 * 200, about 248.
        const double x = half + f * static_cast<double>(eye.x / -eye.z) * half;
        // Minus because eye y grows upward while widget rows grow downward; the casts below
        // truncate toward zero.
        const double y = half - f * static_cast<double>(eye.y / -eye.z) * half;
        return {static_cast<int>(x), static_cast<int>(y)};
    }
    // Heart and HeartElsewhere are two points on the heart at different depths, used to show that
    // hovering over the same structure twice names it only once.
    QPoint Heart() const { return ScreenOf({-300, -200, 100}); }
    QPoint HeartElsewhere() const { return ScreenOf({-300, -200, -150}); }
    QPoint Liver() const { return ScreenOf({300, -200, 0}); }
    QPoint Loose() const { return ScreenOf({0, -100, 500}); }
    // Veil is the vertex-program structure, which the picks below must never return.
    QPoint Veil() const { return ScreenOf({0, -100, -500}); }
    // Ten pixels in from the top right corner, a point where these tests expect only background.
    QPoint Background() const { return {kSize - 10, 10}; }

    RenderSceneNode* Node(const char* name) const { return model.Render(name); }

    test::ViewTestModel model;
    RecordingApplicationFunctions app;
    QWidget host;
    OpenGLWindow* view = nullptr;
};

TEST_F(View, PickHitsTheNearestOpaqueStructureNeverAVertexProgramOne) {
    EXPECT_EQ(view->Pick(Heart()), Node("Heart")) << "the glass in front of the heart is not hit";
    EXPECT_EQ(view->Pick(Liver()), Node("Liver"));
    EXPECT_EQ(view->Pick(Loose()), Node("Loose"));
    EXPECT_EQ(view->Pick(Veil()), nullptr) << "a vertex-program structure alone";
    EXPECT_EQ(view->Pick(Background()), nullptr);
    // Hiding is done directly on the render node; it is restored afterwards so the later checks in
    // this test see the whole model again.
    Node("Heart")->visible = false;
    EXPECT_EQ(view->Pick(Heart()), nullptr) << "hidden structures are not picked";
    Node("Heart")->visible = true;
}

TEST_F(View, ClickWithoutMovingSelectsThePickedStructure) {
    struct Case {
        const char* what;
        QPoint press;
        // A release offset of {2, 0} still counts as a click, while {2, 1} counts as a drag, as
        // the cases below show.
        QPoint release; // relative to press
        bool selects;
        const char* selected; // null: the background
    };
    const Case cases[] = {
        {"click on the heart", Heart(), {0, 0}, true, "Heart"},
        {"click on the liver, released 2 px off", Liver(), {2, 0}, true, "Liver"},
        {"click on the background clears", Background(), {0, 0}, true, nullptr},
        {"released 2 px off both ways is a drag", Heart(), {2, 1}, false, nullptr},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so every count compares with zero or one.
        app.Clear();
        QTest::mousePress(view, Qt::LeftButton, {}, c.press);
        QTest::mouseRelease(view, Qt::LeftButton, {}, c.press + c.release);
        // ASSERT stops the loop on a wrong count, so treeSelection is never read from an earlier
        // case's call.
        ASSERT_EQ(app.Count("SelectStructureInTree"), c.selects ? 1 : 0) << c.what;
        if (c.selects) {
            EXPECT_EQ(app.treeSelection, c.selected ? Node(c.selected) : nullptr) << c.what;
        }
    }

    // A drag that comes back to where it began never selects.
    app.Clear();
    QTest::mousePress(view, Qt::LeftButton, {}, Heart());
    QTest::mouseMove(view, Heart() + QPoint(20, 0));
    // The pointer returns to the press point before the release, so only the path taken, not the
    // end position, can mark this as a drag.
    QTest::mouseMove(view, Heart());
    QTest::mouseRelease(view, Qt::LeftButton, {}, Heart());
    EXPECT_EQ(app.Count("SelectStructureInTree"), 0) << "a drag never selects";
}

TEST_F(View, DragModesFollowButtonsAndKeys) {
    const QPoint p = Background();
    struct Case {
        const char* what;
        Qt::KeyboardModifiers keys;
        OrbitCamera::DragMode mode;
    };
    for (const Case& c :
         {Case{"no key turns", {}, OrbitCamera::DragRotate},
          Case{"Shift pans", Qt::ShiftModifier, OrbitCamera::DragPan},
          Case{"Ctrl zooms", Qt::ControlModifier, OrbitCamera::DragZoom},
          Case{"Shift wins over Ctrl", Qt::ShiftModifier | Qt::ControlModifier, OrbitCamera::DragPan}}) {
        // The drag mode is decided at the left press from the modifiers; Shift wins when both
        // Shift and Ctrl are held.
        QTest::mousePress(view, Qt::LeftButton, c.keys, p);
        EXPECT_EQ(view->Drag(), c.mode) << c.what;
        // A middle press during the drag changes nothing, nor does its release (not a pan).
        QTest::mousePress(view, Qt::MiddleButton, c.keys, p);
        EXPECT_EQ(view->Drag(), c.mode) << c.what;
        QTest::mouseRelease(view, Qt::MiddleButton, c.keys, p);
        // Only a pan ends at the middle release, even a pan started with Shift and the left
        // button; a rotate or zoom goes on until the left release.
        EXPECT_EQ(view->Drag(), c.mode == OrbitCamera::DragPan ? OrbitCamera::DragNone : c.mode) << c.what;
        QTest::mouseRelease(view, Qt::LeftButton, c.keys, p);
        EXPECT_EQ(view->Drag(), OrbitCamera::DragNone) << c.what << ": a left release ends any drag";
    }

    // A middle-button pan ends at the middle release...
    QTest::mousePress(view, Qt::MiddleButton, {}, p);
    EXPECT_EQ(view->Drag(), OrbitCamera::DragPan);
    QTest::mousePress(view, Qt::LeftButton, {}, p);
    EXPECT_EQ(view->Drag(), OrbitCamera::DragPan) << "a left press during a pan changes nothing";
    QTest::mouseRelease(view, Qt::MiddleButton, {}, p);
    EXPECT_EQ(view->Drag(), OrbitCamera::DragNone);
    QTest::mouseRelease(view, Qt::LeftButton, {}, p);
    // ...or at a left release.
    QTest::mousePress(view, Qt::MiddleButton, {}, p);
    // The move between the two presses makes this middle-button pan a real drag before the left
    // press and release end it.
    QTest::mouseMove(view, p + QPoint(-30, 10));
    QTest::mousePress(view, Qt::LeftButton, {}, p + QPoint(-30, 10));
    QTest::mouseRelease(view, Qt::LeftButton, {}, p + QPoint(-30, 10));
    EXPECT_EQ(view->Drag(), OrbitCamera::DragNone);
    QTest::mouseRelease(view, Qt::MiddleButton, {}, p + QPoint(-30, 10));
}

TEST_F(View, DragsMoveTheCameraAndTheWheelZooms) {
    const OrbitCamera start = view->Camera();
    QTest::mousePress(view, Qt::LeftButton, {}, Background());
    QTest::mouseMove(view, Background() + QPoint(-300, 0));
    // A 300-pixel move turns the yaw by pi, that is pi / 300 radians for each pixel.
    EXPECT_NEAR(view->Camera().yaw, 3.14159265f, 1e-4f) << "300 pixels left turn half around";
    QTest::mouseRelease(view, Qt::LeftButton, {}, Background() + QPoint(-300, 0));

    // Each part starts again from the reset camera, so its distance compares with start.
    view->ResetView();
    QTest::mousePress(view, Qt::LeftButton, Qt::ControlModifier, {200, 100});
    QTest::mouseMove(view, {200, 260});
    // A Ctrl drag of 160 pixels downward doubles the distance to the camera's target.
    EXPECT_NEAR(view->Camera().Distance(), 2 * start.Distance(), 1.0f) << "160 pixels down double";
    QTest::mouseRelease(view, Qt::LeftButton, Qt::ControlModifier, {200, 260});

    view->ResetView();
    // The event is sent directly so that its accepted flag can be read afterwards; 120 units is
    // one wheel notch.
    QWheelEvent wheel(QPointF(200, 200), view->mapToGlobal(QPointF(200, 200)), {}, {0, 120}, Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &wheel);
    EXPECT_TRUE(wheel.isAccepted()) << "the wheel is not passed on";
    // One notch scales the distance by 2^(-1/8), about 0.917.
    EXPECT_NEAR(view->Camera().Distance(), start.Distance() * std::exp2(-1.0f / 8.0f), 0.5f);
}

TEST_F(View, HoverNamesEachStructureOnceAndNotDuringADrag) {
    test::Hover(view, Heart());
    test::Hover(view, HeartElsewhere());
    test::Hover(view, Background());
    test::Hover(view, Liver());
    test::Hover(view, Liver());
    // Five hovers give three texts: the second point on the heart repeats nothing, the background
    // gives an empty text, and the repeated liver hover gives nothing.
    EXPECT_EQ(app.statusTexts, (std::vector<QString>{"Heart", "", "Liver"}));

    app.Clear();
    QTest::mousePress(view, Qt::LeftButton, {}, Liver());
    QTest::mouseMove(view, Liver() + QPoint(1, 0));
    // The move onto the heart during the drag would name it if hovering were not suspended while
    // dragging.
    QTest::mouseMove(view, Heart());
    QTest::mouseRelease(view, Qt::LeftButton, {}, Heart());
    EXPECT_TRUE(app.statusTexts.empty()) << "no hover during a drag";
}

TEST_F(View, LeavingTheViewClearsTheNameItShowed) {
    test::Hover(view, Heart());
    test::Leave(view);
    // Back at the same point: named again.
    test::Hover(view, Heart());
    test::Leave(view);
    // Each leave after a named structure sends an empty text, and coming back to the same point
    // names the heart again.
    EXPECT_EQ(app.statusTexts, (std::vector<QString>{"Heart", "", "Heart", ""}));

    // Over the background nothing was named, so leaving leaves the status line to others.
    app.Clear();
    test::Hover(view, Background());
    test::Leave(view);
    EXPECT_TRUE(app.statusTexts.empty());
}

using test::MenuAnswer;

TEST_F(View, CtrlClickHandsTheStructuresEntryOnToJoinOrLeaveTheSelection) {
    ISelectionNode* heart = model.structures->entries[0];
    QTest::mouseClick(view, Qt::LeftButton, Qt::ControlModifier, Heart());
    // A structure the list does not name, and the background, have no entry to hand on.
    QTest::mouseClick(view, Qt::LeftButton, Qt::ControlModifier, Loose());
    QTest::mouseClick(view, Qt::LeftButton, Qt::ControlModifier, Background());
    // A Ctrl click hands the application the clicked structure's entry, or null where there is no
    // entry, and the application decides whether it joins or leaves the selection.
    EXPECT_EQ(app.toggled, (std::vector<ISelectionNode*>{heart, nullptr, nullptr}));
    EXPECT_EQ(app.Count("SelectStructureInTree"), 0) << "no plain selection";
    // A Ctrl drag zooms and selects nothing.
    const float distance = view->Camera().Distance();
    QTest::mousePress(view, Qt::LeftButton, Qt::ControlModifier, Heart());
    QTest::mouseMove(view, Heart() + QPoint(0, -30));
    QTest::mouseRelease(view, Qt::LeftButton, Qt::ControlModifier, Heart() + QPoint(0, -30));
    EXPECT_LT(view->Camera().Distance(), distance);
    // Still three toggles: the Ctrl drag above added none.
    EXPECT_EQ(app.Count("ToggleSelected"), 3);
}

TEST_F(View, ContextMenusOfferTheStructureCommandsOnlyForListedStructures) {
    struct Case {
        const char* what;
        QPoint at;
        QStringList items;
    };
    const QStringList overStructure{"Hide",        "Hide Others", "Show All", "Reset Visibility",
                                    "See-through", "Fade Others", "Label",    "Frame Selection"};
    const QStringList overEmptySpace{"Show All", "Reset Visibility", "Clear Labels"};
    for (const Case& c : {Case{"a listed structure", Heart(), overStructure},
                          Case{"a structure without an entry", Loose(), overEmptySpace},
                          Case{"the background", Background(), overEmptySpace}}) {
        // An empty answer chooses no item; MenuAnswer records the items the popup showed.
        MenuAnswer answer("");
        QTest::mouseClick(view, Qt::RightButton, {}, c.at);
        EXPECT_EQ(answer.items, c.items) << c.what;
    }
    // Lets any queued command run before checking that none was sent.
    QCoreApplication::processEvents();
    EXPECT_EQ(app.Count("RunStructureCommand"), 0) << "closing the menu runs nothing";
}

TEST_F(View, MenuCommandsGoToTheApplicationWithTheirStructureAfterTheMenuCloses) {
    std::vector<bool> popupOpenAtCommand;
    // The recording handler is captured by value as run and still called, so commands are recorded
    // as before, together with whether a popup was open when each one arrived.
    app.onStructureCommand = [&, run = app.onStructureCommand](StructureCommand id, ISelectionNode* clicked) {
        popupOpenAtCommand.push_back(QApplication::activePopupWidget() != nullptr);
        run(id, clicked);
    };
    const auto visible = [&] {
        std::string names;
        for (const char* name : {"Heart", "Liver", "Loose", "Glass", "Veil"})
            names += Node(name)->visible ? std::string(name) + " " : "";
        return names;
    };
    const auto choose = [&](QPoint at, const char* item) {
        MenuAnswer answer(item);
        QTest::mouseClick(view, Qt::RightButton, {}, at);
        // Visibility is sampled before processEvents, so an unchanged list here shows that the
        // command runs only after the menu has closed.
        const std::string before = visible();
        QCoreApplication::processEvents();
        return before;
    };
    ISelectionNode* heart = model.structures->entries[0];
    ISelectionNode* liver = model.structures->entries[1];

    EXPECT_EQ(choose(Heart(), "Hide"), "Heart Liver Loose Glass Veil ")
        << "nothing changes before the menu is gone";
    EXPECT_EQ(visible(), "Liver Loose Glass Veil ");

    EXPECT_EQ(choose(Liver(), "Hide Others"), "Liver Loose Glass Veil ");
    // Others are the list's structures: what the list does not name stays as it was.
    EXPECT_EQ(visible(), "Liver Loose Glass Veil ");

    choose(Background(), "Show All");
    EXPECT_EQ(visible(), "Heart Liver Loose Glass Veil ");
    // Over a structure the list does not name, the menu is that of empty space.
    choose(Loose(), "Reset Visibility");
    using enum StructureCommand;
    EXPECT_EQ(app.structureCommands,
              (std::vector<RecordingApplicationFunctions::CommandCall>{
                  {Hide, heart}, {HideOthers, liver}, {ShowAll, nullptr}, {ResetVisibility, nullptr}}));
    // All four commands arrived with no popup open.
    EXPECT_EQ(popupOpenAtCommand, (std::vector<bool>{false, false, false, false}));
}

TEST_F(View, ButtonsToggleTheSectionViewAndResetTheCamera) {
    bool open = false;
    // The application's toggle decides the new state; the button's check mark follows the value
    // returned.
    app.toggleSectionView = [&] { return open = !open; };
    QTest::mouseClick(view->sectionButton(), Qt::LeftButton, {}, {12, 12});
    EXPECT_TRUE(view->sectionButton()->IsChecked());
    QTest::mouseClick(view->sectionButton(), Qt::LeftButton, {}, {12, 12});
    EXPECT_FALSE(view->sectionButton()->IsChecked());
    EXPECT_EQ(app.Count("ToggleSectionView"), 2);

    const Vec3 start = view->Camera().position;
    view->ViewLeft();
    ISelectionNode* heart = model.structures->entries[0];
    // Both a side view and a focus are set so that the reset button must undo a camera change and
    // a focus together.
    view->FocusSelection(heart);
    EXPECT_EQ(view->Focus(), heart);
    QTest::mouseClick(view->resetButton(), Qt::LeftButton, {}, {12, 12});
    EXPECT_NEAR(view->Camera().position.x, start.x, 1e-3f);
    EXPECT_NEAR(view->Camera().position.y, start.y, 1e-3f);
    EXPECT_NEAR(view->Camera().position.z, start.z, 1e-3f);
    // Reset puts the camera back at its starting position and its yaw back to zero.
    EXPECT_EQ(view->Camera().yaw, 0.0f);
}

TEST_F(View, SectionButtonFollowsTheSplitRatio) {
    // The application's row: the 3D view beside the section view, the view observing the split.
    QWidget section(&host);
    HWndSizeable viewItem(view);
    HWndSizeable sectionItem(&section);
    HorizontalSplitSizeable split(&host, &viewItem, &sectionItem, 4, 1.0f);
    // The view observes the split, so the section button follows its ratio rather than the
    // application's toggle.
    split.SetObserver(view);
    split.SetRect({0, 0, kSize, kSize});
    struct Case {
        float ratio;
        bool on;
    };
    for (const Case& c : {Case{0.5f, true}, Case{1.0f, false}, Case{0.0f, true}, Case{1.0f, false},
                          Case{0.999f, true}, Case{std::nanf(""), true}}) {
        split.SetRatio(c.ratio);
        // Layout changes are applied here, so the checks below see the state after the split has
        // moved.
        FlushLayout();
        EXPECT_EQ(view->sectionButton()->IsChecked(), c.on) << c.ratio;
    }
}

TEST_F(View, ResetButtonSitsEightPixelsAboveTheBottomAfterResizes) {
    GroupSizeable row;
    HWndSizeable viewItem(view);
    row.Add(&viewItem);
    // The view's button layout is placed in the same group as the view, so its buttons must follow
    // the view's size.
    row.Add(view->buttonLayout());
    for (const LayoutRect r : {LayoutRect{0, 0, 400, 400}, LayoutRect{10, 20, 300, 250},
                               LayoutRect{0, 30, 200, 500}, LayoutRect{5, 5, 400, 400}}) {
        row.SetRect(r);
        FlushLayout();
        const QRect button = view->resetButton()->geometry();
        EXPECT_EQ(view->geometry(), QRect(r.left, r.top, r.right - r.left, r.bottom - r.top));
        // The 24-pixel button with its top at height - 32 leaves 8 pixels below it; the
        // coordinates are inside the view, so the view's offset does not move it.
        EXPECT_EQ(button, QRect(4, view->height() - 32, 24, 24)) << "in the view's own coordinates";
        EXPECT_EQ(view->sectionButton()->geometry(), QRect(4, 8, 24, 24)) << "fixed at the top";
    }
}

TEST_F(View, GrabShowsTheModelOverTheGradient) {
    // After a resize too: the new framebuffer must be made opaque again.
    for (const QSize size : {QSize(kSize, kSize), QSize(kSize, kSize - 40)}) {
        view->resize(size);
        const QImage image = view->grab().toImage();
        // grab returns device pixels, so every pixel position below is scaled by the ratio.
        ASSERT_EQ(image.size(), size * view->devicePixelRatioF());
        const qreal r = view->devicePixelRatioF();
        const QColor corner = image.pixelColor(static_cast<int>(2 * r), static_cast<int>(2 * r));
        EXPECT_GE(corner.red(), 250) << "the top left of the gradient is white";
        EXPECT_GE(corner.blue(), 250);
        // An alpha of 255 shows the framebuffer was grabbed opaque after each resize as well.
        EXPECT_EQ(corner.alpha(), 255);
        const QPoint heart = Heart();
        const QColor c = image.pixelColor(static_cast<int>(heart.x() * r), static_cast<int>(heart.y() * r));
        EXPECT_GT(c.red(), 100) << "the red heart";
        EXPECT_LT(c.green(), 60);
    }
}

TEST_F(View, DevicePixelRatioPickHitsWhatThePointerIsOver) {
    // Run once at ratio 1 and once more by CTest with QT_SCALE_FACTOR=2.
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
        ASSERT_EQ(view->devicePixelRatioF(), qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
    }
    EXPECT_EQ(view->Pick(Heart()), Node("Heart"));
    EXPECT_EQ(view->Pick(Liver()), Node("Liver"));
    EXPECT_EQ(view->Pick(Loose()), Node("Loose"));
    EXPECT_EQ(view->Pick(Background()), nullptr);
    QTest::mouseClick(view, Qt::LeftButton, {}, Liver());
    EXPECT_EQ(app.treeSelection, Node("Liver"));

    // DevicePickPoint scales a logical point to device pixels; at 1.5, (3, 5) gives (4.5, 7.5) and
    // the result is (4, 7), rounded down for these positive values.
    EXPECT_EQ(DevicePickPoint({10, 20}, 1.0), QPoint(10, 20));
    EXPECT_EQ(DevicePickPoint({10, 20}, 2.0), QPoint(20, 40));
    EXPECT_EQ(DevicePickPoint({3, 5}, 1.5), QPoint(4, 7));
}

// Counts the frames the view draws.
class CountingView : public OpenGLWindow {
  public:
    using OpenGLWindow::OpenGLWindow;
    // Counts calls of paintGL, the frames drawn, whether or not they came through update.
    int paints = 0;

  protected:
    void paintGL() override {
        ++paints;
        OpenGLWindow::paintGL();
    }
};

TEST(ViewRedraw, EveryCameraOperationEndsInOneCoalescedRepaint) {
    test::ViewTestModel model;
    RecordingApplicationFunctions app;
    model.Connect(app);
    QWidget host;
    host.resize(kSize, kSize);
    auto* view = new CountingView(&host, app);
    view->SetScene(model.root.get());
    view->SetStructures(model.structures.get());
    view->setGeometry(0, 0, kSize, kSize);
    view->show();
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    ASSERT_TRUE(WaitFor([&] { return view->HasWorkingContext() && view->paints > 0; }));
    // Waits long enough for a pending repaint to happen; the loop below compares counts taken
    // before and after this wait.
    const auto settle = [&] {
        QTest::qWait(50);
        const int before = view->paints;
        QTest::qWait(50);
        return before;
    };
    settle();

    struct Case {
        const char* what;
        std::function<void()> act;
    };
    ISelectionNode* heart = model.structures->entries[0];
    const Case cases[] = {
        {"front", [&] { view->ViewFront(); }},
        {"back", [&] { view->ViewBack(); }},
        {"left", [&] { view->ViewLeft(); }},
        {"right", [&] { view->ViewRight(); }},
        {"focus", [&] { view->FocusSelection(heart); }},
        {"focus on none", [&] { view->FocusSelection(nullptr); }},
        {"redraw request", [&] { view->RequestRedraw(); }},
        {"reset button",
         [&] {
             QTest::mouseClick(view->resetButton(), Qt::LeftButton, {}, {12, 12});
         }},
        {"drag step",
         [&] {
             QTest::mousePress(view, Qt::LeftButton, {}, {100, 100});
             QTest::mouseMove(view, {120, 100});
             QTest::mouseRelease(view, Qt::LeftButton, {}, {120, 100});
         }},
        {"many requests at once",
         [&] {
             view->ViewLeft();
             view->RequestRedraw();
             view->FocusSelection(heart);
             view->RequestRedraw();
         }},
    };
    for (const Case& c : cases) {
        const int before = view->paints;
        c.act();
        // No camera operation paints at once: each only asks for a repaint.
        EXPECT_EQ(view->paints, before) << c.what << ": no paint at once";
        settle();
        // Exactly one paint follows, even for the case that makes four requests, so requests made
        // together are joined into one frame.
        EXPECT_EQ(view->paints, before + 1) << c.what;
    }
}

TEST(ViewWithoutScene, ShowsTheClearColourAndAnswersNothing) {
    RecordingApplicationFunctions app;
    QWidget host;
    host.resize(200, 200);
    auto* view = new OpenGLWindow(&host, app);
    view->SetClearColor(0.2f, 0.4f, 0.6f);
    view->setGeometry(0, 0, 200, 200);
    view->show();
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    ASSERT_TRUE(WaitFor([&] { return view->HasWorkingContext(); }));
    const QImage image = view->grab().toImage();
    const QColor c = image.pixelColor(image.width() / 2, image.height() / 2);
    // The clear colour 0.2, 0.4, 0.6 times 255 gives 51, 102, 153, within two steps of rounding.
    EXPECT_NEAR(c.red(), 51, 2);
    EXPECT_NEAR(c.green(), 102, 2);
    EXPECT_NEAR(c.blue(), 153, 2);
    EXPECT_EQ(view->Pick({100, 100}), nullptr);
    QTest::mouseClick(view, Qt::LeftButton, {}, {100, 100});
    // A click with no scene still clears the selection, as a background click does.
    EXPECT_EQ(app.Count("SelectStructureInTree"), 1);
    EXPECT_EQ(app.treeSelection, nullptr);
    QTest::mouseClick(view->resetButton(), Qt::LeftButton, {}, {12, 12});
    QTest::mouseMove(view, {50, 50});
    // With no scene, hovering and the reset button send no status text.
    EXPECT_EQ(app.statusTexts, std::vector<QString>{});
}

TEST(ViewContext, FailuresNameTheirCause) {
    test::Loader();
    // A missing context and one never created both give the creation message.
    EXPECT_STREQ(ContextFailure(nullptr), "Failed to create a rendering context");
    QOpenGLContext uncreated;
    EXPECT_STREQ(ContextFailure(&uncreated), "Failed to create a rendering context");

    QOpenGLContext core;
    QSurfaceFormat format;
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    core.setFormat(format);
    // Checked only when the driver really gives a core profile; such a context has no
    // fixed-function drawing, and this is reported as a pixel-format failure.
    if (core.create() && core.format().profile() == QSurfaceFormat::CoreProfile) {
        EXPECT_STREQ(ContextFailure(&core), "Failed to find a valid pixel format") << "no fixed functions";
    }

    QOpenGLContext compatible;
    QSurfaceFormat compatibility;
    compatibility.setProfile(QSurfaceFormat::CompatibilityProfile);
    compatible.setFormat(compatibility);
    ASSERT_TRUE(compatible.create());
    // A created context that is not current gives the activation message.
    EXPECT_STREQ(ContextFailure(&compatible), "Failed to activate the rendering context") << "not current";
    QOffscreenSurface surface;
    surface.setFormat(compatible.format());
    surface.create();
    ASSERT_TRUE(compatible.makeCurrent(&surface));
    // Once the context is current on an offscreen surface, there is no failure to name.
    EXPECT_EQ(ContextFailure(&compatible), nullptr);
    compatible.doneCurrent();
    EXPECT_STREQ(kCriticalFailure, "Critical Failure");
}

} // namespace
} // namespace torsanel
