// The section window with real mouse events: drags, clicks, orientations, hover and context menus.
#include "support/SectionFixtures.h"

#include "commands/StructureCommands.h"
#include "layout/BitmapButton.h"
#include "layout/FlushLayout.h"
#include "layout/ISizeable.h"
#include "panes/section/SectionWindow.h"
#include "selection/RootSelectionNode.h"
#include "selection/SceneSelectionNode.h"
#include "support/Hover.h"
#include "support/MenuAnswer.h"
#include "support/RecordingApplicationFunctions.h"
#include "view3d/gl/SectionViewShapeNode.h"

#include <QApplication>
#include <QPaintEvent>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>

namespace torsanel {
namespace {

using test::CubeAt;
using test::RecordingApplicationFunctions;
using test::SectionScene;

// Counts the paints a widget receives.
class PaintCounter : public QObject {
  public:
    // The filter is installed on the widget given, and it returns false so every paint still
    // reaches the widget.
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        // The bool adds 1 only for a Paint event.
        count += event->type() == QEvent::Paint;
        return false;
    }
    int count = 0;
};

// Two cubes across z = 0; the scene's box centre is (5, 0, 0). In the 400 x 300 window at zoom 1, A's
// square spans pixels x 125..165 and y 130..170, B's 235..275, and (200, 150) is empty.
class SectionWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Cube A is red at x = -50 and B is blue at x = 60. If CubeAt's 20 is a half size, their
        // box runs from x = -70 to 80, which gives the centre of 5 the comment above names.
        a = scene.Add("A", CubeAt({-50, 0, 0}, 20), {200, 0, 0});
        b = scene.Add("B", CubeAt({60, 0, 0}, 20), {0, 0, 200});
        // Each selection entry is tied to its scene node, so toggles and commands report entries
        // such as entryA rather than the nodes picked.
        entryA = structures.AddEntry("A");
        entryB = structures.AddEntry("B");
        entryA->sceneNodes = {a};
        entryB->sceneNodes = {b};
        structures.children = {entryA, entryB};
        commands = std::make_unique<StructureCommands>(structures, scene.root);
        // A null node gives an empty label; this is how the status line gets "" over empty space.
        app.getStructureLabel = [](const ISceneNode* node) {
            return QString::fromStdString(node ? node->Describe() : std::string());
        };
        // Nothing is selected here: a command acts on the structure it was chosen over.
        app.onStructureCommand = [this](StructureCommand id, ISelectionNode* clicked) {
            std::vector<ISelectionNode*> targets;
            if (clicked)
                targets.push_back(clicked);
            // Only the clicked entry, or no target at all over empty space, is passed on to the
            // commands.
            commands->Run(id, targets);
        };
        window.resize(400, 300);
        window.Create(&scene.root);
        window.SetStructures(&structures);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // One paint cuts the sections before the tests pick, and Clear drops the calls recorded
        // while setting up, so counts start at zero.
        window.repaint();
        app.Clear();
    }

    Vec3 Origin() const { return window.State().plane.origin; }
    float Zoom() const { return window.State().zoom; }
    // The wheel is sent at the window centre (200, 150). A delta of 120 is one notch and
    // multiplies the zoom by 2^(1/8), so 120 * 8 doubles it.
    void Wheel(int delta) {
        QWheelEvent event(QPointF(200, 150), window.mapToGlobal(QPointF(200, 150)), QPoint(),
                          QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&window, &event);
    }
    // Moves the pointer without buttons through the window system (a move of the real cursor would
    // arrive later, when the server reports it).
    void Hover(QPoint point) { QTest::mouseMove(window.windowHandle(), point); }
    // Runs one context menu at point, answering the texts it offered, and chooses the item named
    // choice (or dismisses it); the posted command then runs.
    QStringList ContextMenu(QPoint point, const QString& choice) {
        test::MenuAnswer answer(choice);
        QTest::mouseClick(&window, Qt::RightButton, {}, point);
        // This is read after the click returns but before queued events run. Both cubes still
        // visible means the chosen command had not run inside the menu.
        posted = a->visible && b->visible;
        // Runs the command posted after the menu closed.
        QCoreApplication::processEvents();
        return answer.items;
    }

    SectionScene scene;
    RenderSceneNode* a;
    RenderSceneNode* b;
    RootSelectionNode structures;
    SceneSelectionNode* entryA = nullptr;
    SceneSelectionNode* entryB = nullptr;
    std::unique_ptr<StructureCommands> commands;
    RecordingApplicationFunctions app;
    SectionWindow window{app};
    bool posted = false;
};

// At zoom 1 the centre pixel (200, 150) sits at the scene centre, so A's left edge is picked at
// 125, B's right edge at 275, and the middle is empty.
TEST_F(SectionWindowTest, StartsTransverseThroughTheSceneCentre) {
    EXPECT_EQ(Origin(), (Vec3{5, 0, 0}));
    EXPECT_EQ(Zoom(), 1.0f);
    EXPECT_EQ(window.State().plane.normal, (Vec3{0, 0, 1}));
    EXPECT_TRUE(window.TransverseButton()->IsChecked());
    EXPECT_FALSE(window.CoronalButton()->IsChecked());
    EXPECT_FALSE(window.SagittalButton()->IsChecked());
    EXPECT_EQ(window.Sections().Nodes().size(), 2u);
    EXPECT_EQ(window.Pick({125, 150}), a);
    EXPECT_EQ(window.Pick({275, 140}), b);
    EXPECT_EQ(window.Pick({200, 150}), nullptr);
}

TEST_F(SectionWindowTest, ClicksSelectWhatIsUnderThePointer) {
    // A plain click over A selects A in the tree.
    QTest::mouseClick(&window, Qt::LeftButton, {}, {125, 150});
    EXPECT_EQ(app.treeSelection, a);
    // A drag of zero pixels is still a click; empty space selects nothing.
    QTest::mousePress(&window, Qt::LeftButton, {}, {200, 150});
    QTest::mouseMove(&window, {200, 150});
    QTest::mouseRelease(&window, Qt::LeftButton, {}, {200, 150});
    // The click on A and the zero-pixel drag over empty space both count as selections, the second
    // of nothing.
    EXPECT_EQ(app.Count("SelectStructureInTree"), 2);
    EXPECT_EQ(app.treeSelection, nullptr);
    EXPECT_EQ(app.Count("EndView3DMotion"), 0) << "a click moved nothing";
    // Any movement makes it a drag, not a click.
    QTest::mousePress(&window, Qt::LeftButton, {}, {125, 150});
    // One pixel of movement is enough to make it a drag, so the selection count stays 2.
    QTest::mouseMove(&window, {125, 151});
    QTest::mouseRelease(&window, Qt::LeftButton, {}, {125, 151});
    EXPECT_EQ(app.Count("SelectStructureInTree"), 2);
}

TEST_F(SectionWindowTest, CtrlClickHandsTheStructuresEntryOnToJoinOrLeaveTheSelection) {
    QTest::mouseClick(&window, Qt::LeftButton, Qt::ControlModifier, {125, 150});
    QTest::mouseClick(&window, Qt::LeftButton, Qt::ControlModifier, {275, 140});
    QTest::mouseClick(&window, Qt::LeftButton, Qt::ControlModifier, {200, 150});
    // Empty space is handed on as nullptr too, so Ctrl-clicking there is still reported.
    EXPECT_EQ(app.toggled, (std::vector<ISelectionNode*>{entryA, entryB, nullptr}));
    EXPECT_EQ(app.Count("SelectStructureInTree"), 0) << "no plain selection";
    // A Ctrl drag zooms and selects nothing.
    QTest::mousePress(&window, Qt::LeftButton, Qt::ControlModifier, {125, 150});
    // 30 pixels up with Ctrl held zooms in; the toggle count stays 3.
    QTest::mouseMove(&window, {125, 120});
    QTest::mouseRelease(&window, Qt::LeftButton, Qt::ControlModifier, {125, 120});
    EXPECT_GT(Zoom(), 1.0f);
    EXPECT_EQ(app.Count("ToggleSelected"), 3);
}

TEST_F(SectionWindowTest, LeftDragMovesThePlaneOneUnitPerPixel) {
    Wheel(120 * 8); // zoom 2: the plane still moves one unit per pixel
    QTest::mousePress(&window, Qt::LeftButton, {}, {300, 100});
    EXPECT_EQ(window.Drag(), SectionWindow::DragPlane);
    QTest::mouseMove(&window, {310, 110});
    // Starting from (300, 100), 10 pixels down moves the plane 10 units back along +z even at zoom
    // 2, and the 10 pixels across change nothing.
    EXPECT_EQ(Origin(), (Vec3{5, 0, -10})) << "down moves it back along the normal; across is ignored";
    EXPECT_EQ(window.Sections().Nodes().size(), 2u);
    QTest::mouseMove(&window, {300, 130});
    // 30 pixels down puts the plane at z = -30. The cubes reach only to z = -20 if 20 is their
    // half size, so nothing is cut.
    EXPECT_EQ(Origin(), (Vec3{5, 0, -30}));
    EXPECT_TRUE(window.Sections().Nodes().empty()) << "cut again at once: the plane is below both cubes";
    // Releasing the middle button does not end it; the left button does.
    QTest::mousePress(&window, Qt::MiddleButton, {}, {300, 130});
    QTest::mouseRelease(&window, Qt::MiddleButton, {}, {300, 130});
    EXPECT_EQ(window.Drag(), SectionWindow::DragPlane);
    EXPECT_EQ(app.Count("EndView3DMotion"), 0) << "the plane still moves";
    QTest::mouseRelease(&window, Qt::LeftButton, {}, {300, 130});
    EXPECT_EQ(window.Drag(), SectionWindow::DragNone);
    EXPECT_EQ(app.Count("EndView3DMotion"), 1) << "the 3D view's full detail comes at once";
    EXPECT_EQ(app.Count("SelectStructureInTree"), 0);
    EXPECT_GT(app.Count("RedrawView3D"), 0) << "the marker follows the plane";
    // Each drag step asks the 3D view for one moving frame and one redraw, so the two counts
    // match.
    EXPECT_EQ(app.Count("MoveView3D"), app.Count("RedrawView3D")) << "every step of the drag a moving frame";
}

TEST_F(SectionWindowTest, PansFollowThePointerAndReturnExactly) {
    Wheel(120 * 8);
    ASSERT_FLOAT_EQ(Zoom(), 2.0f);
    const std::size_t before = window.Sections().Nodes().size();
    QTest::mousePress(&window, Qt::MiddleButton, {}, {200, 150});
    EXPECT_EQ(window.Drag(), SectionWindow::DragPan);
    QTest::mouseMove(&window, {237, 127});
    // At zoom 2 a pixel is half a unit. 37 pixels right moves the origin 18.5 units to -13.5 in x,
    // and 23 pixels up moves it 11.5 units to -11.5 in y, so the picture follows the pointer.
    EXPECT_EQ(Origin(), (Vec3{5 - 18.5f, -11.5f, 0})) << "right and up by half the pixels at zoom 2";
    QTest::mouseMove(&window, {200, 150});
    // The exact comparison holds only if the origin is worked out from the press point, not from
    // the sum of small steps.
    EXPECT_EQ(Origin(), (Vec3{5, 0, 0})) << "back to the drag's origin exactly";
    QTest::mouseRelease(&window, Qt::MiddleButton, {}, {200, 150});
    EXPECT_EQ(window.Drag(), SectionWindow::DragNone);
    EXPECT_EQ(window.Sections().Nodes().size(), before);

    // Shift and the left button pan too; the left release ends a middle-button pan.
    QTest::mousePress(&window, Qt::LeftButton, Qt::ShiftModifier, {200, 150});
    EXPECT_EQ(window.Drag(), SectionWindow::DragPan);
    QTest::mouseMove(&window, {210, 150});
    // Shift with the left button pans: 10 pixels right at zoom 2 moves the origin 5 units, from x
    // = 5 to 0.
    EXPECT_EQ(Origin(), (Vec3{0, 0, 0}));
    QTest::mouseRelease(&window, Qt::LeftButton, Qt::ShiftModifier, {210, 150});
    QTest::mousePress(&window, Qt::MiddleButton, {}, {200, 150});
    QTest::mousePress(&window, Qt::LeftButton, {}, {200, 150});
    EXPECT_EQ(window.Drag(), SectionWindow::DragPan) << "a second button starts nothing";
    // The left release ends the middle-button pan, and the middle release after it finds no drag
    // left to end.
    QTest::mouseRelease(&window, Qt::LeftButton, {}, {200, 150});
    EXPECT_EQ(window.Drag(), SectionWindow::DragNone);
    QTest::mouseRelease(&window, Qt::MiddleButton, {}, {200, 150});
}

TEST_F(SectionWindowTest, ZoomsByDragAndWheelWithinBounds) {
    // Upward zooms in, as in the 3D view.
    QTest::mousePress(&window, Qt::LeftButton, Qt::ControlModifier, {200, 210});
    EXPECT_EQ(window.Drag(), SectionWindow::DragZoom);
    QTest::mouseMove(&window, {200, 130});
    QTest::mouseMove(&window, {220, 50});
    // The x change to 220 does not count; only the 160 pixels up from 210 to 50 act, and they give
    // a factor of 2.
    EXPECT_NEAR(Zoom(), 2.0f, 1e-5f) << "160 pixels up double the zoom";
    QTest::mouseMove(&window, {220, 210});
    EXPECT_NEAR(Zoom(), 1.0f, 1e-5f) << "and 160 down halve it";
    QTest::mouseRelease(&window, Qt::LeftButton, Qt::ControlModifier, {220, 210});
    // The origin is unchanged, so zooming keeps the window centre fixed.
    EXPECT_EQ(Origin(), (Vec3{5, 0, 0})) << "about the window centre";

    const float start = Zoom();
    Wheel(120);
    EXPECT_NEAR(Zoom(), start * std::exp2(0.125f), 1e-5f);
    // 2000 notches far exceed the range, so the zoom must stop at kMaxZoom; the 4000 notches after
    // it stop at kMinZoom.
    for (int i = 0; i < 200; ++i)
        Wheel(1200);
    EXPECT_EQ(Zoom(), SectionWindow::kMaxZoom);
    for (int i = 0; i < 400; ++i)
        Wheel(-1200);
    EXPECT_EQ(Zoom(), SectionWindow::kMinZoom);
    window.repaint(); // draws at the bounds without trouble
    // 96 notches are 12 doublings, a factor of 4096. Ending near 1 relies on kMinZoom being 2^-12
    // to within 1e-4.
    Wheel(120 * 8 * 12);
    EXPECT_NEAR(Zoom(), 1.0f, 1e-4f);
}

TEST_F(SectionWindowTest, HoverNamesTheStructureOnlyWhenItChanges) {
    Hover({125, 150});
    Hover({125, 155});
    Hover({126, 160});
    Hover({200, 150});
    Hover({201, 150});
    Hover({275, 150});
    // Of six hovers, three are over A, two over empty space and one over B; only the three changes
    // post a status text.
    EXPECT_EQ(app.statusTexts, (std::vector<QString>{"A", "", "B"}));
    EXPECT_EQ(app.Count("RedrawView3D"), 0);
}

TEST_F(SectionWindowTest, LeavingTheWindowClearsTheNameItShowed) {
    Hover({125, 150});
    test::Leave(&window);
    // Back over the same structure: named again.
    Hover({126, 152});
    test::Leave(&window);
    // Each leave clears the name it had shown, and coming back over A names it again.
    EXPECT_EQ(app.statusTexts, (std::vector<QString>{"A", "", "A", ""}));

    // Over empty space nothing was named, so leaving leaves the status line to others.
    app.Clear();
    Hover({200, 150});
    test::Leave(&window);
    EXPECT_TRUE(app.statusTexts.empty());
}

TEST_F(SectionWindowTest, OrientationButtonsAndReset) {
    Wheel(120 * 8);
    QTest::mouseClick(window.CoronalButton(), Qt::LeftButton, {}, {12, 12});
    EXPECT_EQ(window.State().plane.u, (Vec3{-1, 0, 0}));
    EXPECT_EQ(window.State().plane.v, (Vec3{0, 0, 1}));
    EXPECT_EQ(window.State().plane.normal, (Vec3{0, 1, 0}));
    EXPECT_TRUE(window.CoronalButton()->IsChecked());
    EXPECT_FALSE(window.TransverseButton()->IsChecked());
    window.repaint();
    // Seen from behind, the body's right (-x) is on the right: A's side x = -30 lies at s = 35.
    EXPECT_EQ(window.Pick({200 + 2 * 35, 150}), a);

    QTest::mouseClick(window.SagittalButton(), Qt::LeftButton, {}, {12, 12});
    EXPECT_EQ(window.State().plane.u, (Vec3{0, 1, 0}));
    EXPECT_EQ(window.State().plane.normal, (Vec3{1, 0, 0}));
    EXPECT_TRUE(window.SagittalButton()->IsChecked());
    EXPECT_FALSE(window.CoronalButton()->IsChecked());
    window.repaint();
    // The same button again sets the same frame, keeps origin and zoom, and cuts again.
    QTest::mouseClick(window.SagittalButton(), Qt::LeftButton, {}, {12, 12});
    EXPECT_TRUE(window.SagittalButton()->IsChecked());
    // The sections are invalid after the repeated click, so the plane is cut again even though the
    // frame did not change.
    EXPECT_FALSE(window.SectionsValid());
    EXPECT_EQ(Origin(), (Vec3{5, 0, 0}));
    EXPECT_FLOAT_EQ(Zoom(), 2.0f);

    // The reset button sits 8 pixels in from the bottom left once the layout places it.
    window.ResetButtonLayout()->SetRect({0, 0, 400, 300});
    FlushLayout();
    // At 400 x 300 the 24 x 24 button sits at x = 8 and y = 300 - 8 - 24 = 268.
    EXPECT_EQ(window.ResetButton()->geometry(), QRect(8, 268, 24, 24));
    QTest::mouseClick(window.ResetButton(), Qt::LeftButton, {}, {12, 12});
    EXPECT_EQ(window.State().plane.normal, (Vec3{0, 0, 1}));
    EXPECT_EQ(Zoom(), 1.0f);
    EXPECT_TRUE(window.TransverseButton()->IsChecked());
    EXPECT_FALSE(window.SagittalButton()->IsChecked());
}

TEST_F(SectionWindowTest, ContextMenusHandTheirCommandsOnAfterTheMenu) {
    const QStringList overStructure{"Hide",        "Hide Others", "Show All", "Reset Visibility",
                                    "See-through", "Fade Others", "Label",    "Frame Selection"};
    const QStringList overEmptySpace{"Show All", "Reset Visibility", "Clear Labels"};
    EXPECT_EQ(ContextMenu({125, 150}, "Hide"), overStructure);
    EXPECT_TRUE(posted) << "the command runs after the menu, not inside it";
    EXPECT_FALSE(a->visible);
    EXPECT_TRUE(b->visible);
    window.repaint();
    EXPECT_EQ(window.Pick({125, 150}), nullptr) << "hidden structures are not picked";

    // Hide Others over B leaves A hidden from the step before and B visible.
    EXPECT_EQ(ContextMenu({275, 150}, "Hide Others"), overStructure);
    EXPECT_FALSE(a->visible);
    EXPECT_TRUE(b->visible);

    EXPECT_EQ(ContextMenu({200, 150}, "Show All"), overEmptySpace);
    EXPECT_TRUE(a->visible);
    using enum StructureCommand;
    // Structures are passed on as their selection entries, and empty space as nullptr.
    EXPECT_EQ(app.structureCommands, (std::vector<RecordingApplicationFunctions::CommandCall>{
                                         {Hide, entryA}, {HideOthers, entryB}, {ShowAll, nullptr}}));

    app.Clear();
    // An empty choice dismisses the menu; it still offered all eight items, but no command is
    // recorded.
    EXPECT_EQ(ContextMenu({125, 150}, "").size(), overStructure.size());
    EXPECT_TRUE(a->visible) << "a dismissed menu does nothing";
    EXPECT_EQ(app.Count("RunStructureCommand"), 0);
}

TEST_F(SectionWindowTest, TheMarkerFollowsTheWindow) {
    SectionViewShapeNode* marker = window.Marker();
    ASSERT_NE(marker, nullptr);
    // The marker is added to the scene as the root's last child.
    EXPECT_EQ(scene.root.GetChild(scene.root.GetChildCount() - 1), marker) << "the root's last child";
    // The half sizes are half the window's 400 x 300; for 301 x 201 integer halving gives 150 and
    // 100.
    EXPECT_EQ(marker->halfWidth, 200);
    EXPECT_EQ(marker->halfHeight, 150);
    window.resize(301, 201);
    // The new size reaches the shown window through a later event, so the test waits for it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return marker->halfWidth == 150; }));
    EXPECT_EQ(marker->halfWidth, 150);
    EXPECT_EQ(marker->halfHeight, 100);
    EXPECT_GT(app.Count("RedrawView3D"), 0);
    window.UpdateMarkerVisibility();
    EXPECT_TRUE(marker->shown);
    window.hide();
    window.UpdateMarkerVisibility();
    EXPECT_FALSE(marker->shown);
    EXPECT_EQ(app.Count("RedrawAll"), 2);
}

TEST_F(SectionWindowTest, PointingInsideARegionNamesAndSelectsIt) {
    // The middle of A's square, 20 pixels from any outline.
    Hover({145, 150});
    // The middle of A's square, away from its outline, still names A.
    EXPECT_EQ(app.statusTexts, (std::vector<QString>{"A"}));
    QTest::mouseClick(&window, Qt::LeftButton, {}, {145, 150});
    EXPECT_EQ(app.treeSelection, a);
    // (255, 140) lies inside B's square, so Hide acts on B.
    EXPECT_EQ(ContextMenu({255, 140}, "Hide"),
              (QStringList{"Hide", "Hide Others", "Show All", "Reset Visibility", "See-through",
                           "Fade Others", "Label", "Frame Selection"}));
    EXPECT_FALSE(b->visible);
}

TEST_F(SectionWindowTest, PageKeysAndArrowsMoveThePlaneWithOneCutAndOnePaintAStep) {
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // A click gives the view the keys.
    QTest::mouseClick(&window, Qt::LeftButton, {}, {200, 150});
    // The click at empty space gives the view focus; without it the keys would go elsewhere.
    ASSERT_TRUE(window.hasFocus());
    EXPECT_EQ(window.Readout(), "Transverse\nz = 0.0 mm\n2 structures");

    PaintCounter paints(window);
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        float dz;
    };
    const Case cases[] = {
        {Qt::Key_PageUp, Qt::NoModifier, 1.0f},     {Qt::Key_PageDown, Qt::NoModifier, -1.0f},
        {Qt::Key_PageUp, Qt::ShiftModifier, 10.0f}, {Qt::Key_PageDown, Qt::ShiftModifier, -10.0f},
        {Qt::Key_Up, Qt::NoModifier, 1.0f},         {Qt::Key_Down, Qt::NoModifier, -1.0f},
        {Qt::Key_Up, Qt::ShiftModifier, 10.0f},     {Qt::Key_Down, Qt::ShiftModifier, -10.0f},
        {Qt::Key_Left, Qt::NoModifier, 0.0f},       {Qt::Key_Right, Qt::ShiftModifier, 0.0f},
    };
    for (const Case& c : cases) {
        // Each case runs under the name of its key combination.
        SCOPED_TRACE(QKeySequence(QKeyCombination(c.modifiers, c.key)).toString().toStdString());
        const Vec3 before = Origin();
        paints.count = 0;
        app.Clear();
        // The key goes to whichever widget has focus, as a real key press would.
        QTest::keyClick(QApplication::focusWidget(), c.key, c.modifiers);
        EXPECT_EQ(Origin(), (before + Vec3{0, 0, c.dz}));
        // Left and right arrows leave the plane and the cut alone.
        if (c.dz == 0.0f) {
            EXPECT_TRUE(window.SectionsValid());
            continue;
        }
        EXPECT_FALSE(window.SectionsValid()) << "cut again at the next paint, not at once";
        EXPECT_EQ(app.Count("RedrawView3D"), 1) << "the marker follows";
        EXPECT_EQ(app.Count("MoveView3D"), 1) << "as a moving frame of the 3D view";
        // The first paint is waited for, then pending events run, so a second queued paint would
        // show up as a count of 2.
        ASSERT_TRUE(QTest::qWaitFor([&] { return paints.count > 0; }));
        QCoreApplication::processEvents();
        EXPECT_EQ(paints.count, 1);
        EXPECT_TRUE(window.SectionsValid());
    }

    // The cases add up to no net move, so z starts from 0 here: +10, +10 and -1 give 19.
    QTest::keyClick(&window, Qt::Key_PageUp, Qt::ShiftModifier);
    QTest::keyClick(&window, Qt::Key_PageUp, Qt::ShiftModifier);
    QTest::keyClick(&window, Qt::Key_PageDown);
    window.repaint();
    EXPECT_EQ(window.Readout(), "Transverse\nz = 19.0 mm\n2 structures");
    // 19 + 10 gives 29, which the readout reports as above both cubes.
    QTest::keyClick(&window, Qt::Key_Up, Qt::ShiftModifier);
    window.repaint();
    EXPECT_EQ(window.Readout(), "Transverse\nz = 29.0 mm\n0 structures") << "above both cubes";
}

TEST_F(SectionWindowTest, TheRadiologicalSwitchTurnsThePictureOverAndNothingElse) {
    std::vector<bool> changes;
    QObject::connect(&window, &SectionWindow::RadiologicalChanged, [&](bool on) { changes.push_back(on); });
    window.ShowCoronal();
    window.repaint();
    // Seen from behind: A (the body's right) on the screen's right.
    EXPECT_EQ(window.Pick({255, 150}), a);
    EXPECT_EQ(window.Pick({145, 150}), b);
    EXPECT_EQ(SideLettersFor(window.State().plane), (SideLetters{'L', 'R', 'S', 'I'}));
    const SectionPlane before = window.State().plane;

    window.SetRadiological(true);
    EXPECT_TRUE(window.IsRadiological());
    EXPECT_EQ(changes, std::vector<bool>{true});
    // Seen from the front: A on the screen's left, as in the 3D view's front view.
    EXPECT_EQ(window.State().plane.u, (Vec3{1, 0, 0}));
    EXPECT_EQ(window.State().plane.normal, before.normal);
    EXPECT_EQ(window.State().plane.origin, before.origin);
    EXPECT_TRUE(window.SectionsValid()) << "the cut itself does not change";
    EXPECT_EQ(window.Pick({145, 150}), a);
    EXPECT_EQ(window.Pick({255, 150}), b);
    EXPECT_EQ(SideLettersFor(window.State().plane), (SideLetters{'R', 'L', 'S', 'I'}));

    // Setting the same value again emits nothing.
    window.SetRadiological(true);
    EXPECT_EQ(changes.size(), 1u) << "no news when nothing changed";
    window.ShowTransverse();
    // With the switch on, transverse v is -y, which puts the front at the top.
    EXPECT_EQ(window.State().plane.v, (Vec3{0, -1, 0})) << "the front at the top";
    EXPECT_EQ(SideLettersFor(window.State().plane), (SideLetters{'R', 'L', 'A', 'P'}));
    window.ShowSagittal();
    EXPECT_EQ(SideLettersFor(window.State().plane), (SideLetters{'A', 'P', 'S', 'I'}));
    window.ResetView();
    EXPECT_TRUE(window.IsRadiological()) << "a reset of the view keeps the switch";
    EXPECT_EQ(window.State().plane.v, (Vec3{0, -1, 0}));
    window.SetRadiological(false);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    // Turning the switch off restores v = +y and emits false.
    EXPECT_EQ(window.State().plane.v, (Vec3{0, 1, 0}));
}

// Page Up and Page Down reach the plane from the 3D view too, while the section view is open; the
// arrows stay the 3D view's.
TEST(SectionWindowKeys, PageKeysReachThePlaneFromTheOtherView) {
    SectionScene scene;
    scene.Add("A", CubeAt({0, 0, 0}, 20));
    RecordingApplicationFunctions app;
    // A row holds a plain focusable widget, standing in for the 3D view, beside the section
    // window.
    QWidget row;
    row.resize(600, 300);
    auto* view = new QWidget(&row);
    view->setGeometry(0, 0, 300, 300);
    view->setFocusPolicy(Qt::ClickFocus);
    auto* section = new SectionWindow(app, &row);
    section->setGeometry(300, 0, 300, 300);
    section->Create(&scene.root);
    // The section window is told to take plane keys from the other widget.
    section->AcceptPlaneKeysFrom(view);
    section->show();
    row.show();
    row.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&row));
    view->setFocus();
    ASSERT_TRUE(view->hasFocus());
    const float start = section->State().plane.origin.z;
    QTest::keyClick(view, Qt::Key_PageDown);
    EXPECT_EQ(section->State().plane.origin.z, start - 1.0f);
    QTest::keyClick(view, Qt::Key_PageUp, Qt::ShiftModifier);
    // PageDown gives -1 and Shift+PageUp gives +10, a net +9.
    EXPECT_EQ(section->State().plane.origin.z, start + 9.0f);
    QTest::keyClick(view, Qt::Key_Up);
    // Arrows pressed in the other widget do not move the plane.
    EXPECT_EQ(section->State().plane.origin.z, start + 9.0f);
    section->hide();
    QTest::keyClick(view, Qt::Key_PageUp);
    // Once the section window is hidden, page keys from the other widget leave the plane alone.
    EXPECT_EQ(section->State().plane.origin.z, start + 9.0f) << "a closed view's plane stays";
}

// However the window comes and goes (the layout shows and hides it without telling anyone), the
// marker is drawn exactly while the window is shown, at the window's size then.
TEST(SectionWindowMarker, IsShownExactlyWhileTheWindowIsAtItsSize) {
    SectionScene scene;
    scene.Add("A", CubeAt({0, 0, 0}, 20), {200, 0, 0});
    RecordingApplicationFunctions app;
    QWidget parent;
    parent.resize(500, 400);
    auto* window = new SectionWindow(app, &parent);
    window->Create(&scene.root);
    SectionViewShapeNode* marker = window->Marker();
    ASSERT_NE(marker, nullptr);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    // The marker is not drawn after the parent is shown, while the window has no size of its own.
    EXPECT_FALSE(marker->shown) << "created hidden, with no size of its own yet";

    // Placed while hidden, as the layout does, then shown.
    window->setGeometry(10, 10, 301, 201);
    EXPECT_FALSE(marker->shown);
    app.Clear();
    window->show();
    EXPECT_TRUE(marker->shown);
    // Shown at 301 x 201, the window gives the marker half sizes of 150 and 100 by integer
    // halving.
    EXPECT_EQ(marker->halfWidth, 150);
    EXPECT_EQ(marker->halfHeight, 100);
    EXPECT_GT(app.Count("RedrawView3D"), 0) << "the 3D view draws the marker anew";

    app.Clear();
    window->hide();
    // Hiding the window first, then shrinking it to nothing, leaves the marker hidden and still
    // asks the 3D view to redraw.
    window->setGeometry(0, 0, 0, 0);
    EXPECT_FALSE(marker->shown);
    EXPECT_GT(app.Count("RedrawView3D"), 0);

    window->setGeometry(0, 0, 120, 80);
    window->show();
    EXPECT_TRUE(marker->shown);
    // Sizes are taken when the window is shown, so 120 x 80 gives 60 and 40.
    EXPECT_EQ(marker->halfWidth, 60) << "the size it has now, not the last one it was shown at";
    EXPECT_EQ(marker->halfHeight, 40);
}

} // namespace
} // namespace torsanel
