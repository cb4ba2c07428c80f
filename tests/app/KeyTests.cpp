// The keyboard, through real key events in the whole program: the 3D view has the keys at start,
// letter keys act from the three panes and never while the search field takes text, the camera keys,
// framing, and the keys of the File and Help menus.
#include "ApplicationFixture.h"

#include "app/CommandIds.h"
#include "app/HelpPages.h"
#include "app/MainWindow.h"
#include "commands/StructureCommand.h"
#include "commands/StructureCommands.h"
#include "commands/StructureLabels.h"
#include "panes/section/SectionWindow.h"
#include "panes/structures/SelectionNodeWindow.h"
#include "panes/structures/SelectionWindowHeader.h"
#include "panes/view3d/OpenGLWindow.h"
#include "scene/RenderContext.h"
#include "scene/RenderSceneNode.h"
#include "selection/RootSelectionNode.h"
#include "selection/SceneSelectionNode.h"
#include "support/MenuAnswer.h"
#include "support/TempDir.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace torsanel {
namespace {

using test::ApplicationTest;
using test::kSampleDir;
using test::Settle;

// Float, to compare against the camera's float angles.
constexpr float kPi = 3.14159265f;

// Starts the program on the sample folder and activates its window, so key clicks reach the
// focused widget as real typing would.
class KeyTest : public ApplicationTest {
  protected:
    void SetUp() override {
        Start(kSampleDir);
        ASSERT_TRUE(started);
        Activate();
    }

    // Settles after the click so any command the key triggered has finished before the caller
    // checks.
    void Key(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(widget, key, modifiers);
        Settle();
    }
    // Looks a structure up by name among the list's entries; a missing name adds a failure but
    // returns nullptr, so the test goes on.
    ISelectionNode* Entry(const char* name) const {
        for (SceneSelectionNode* entry : app->structures()->entries) {
            if (entry->GetName() == name)
                return entry;
        }
        ADD_FAILURE() << name;
        return nullptr;
    }
    // Anything but Off counts as shown.
    bool Shown(const char* name) const { return StateOf(Entry(name)) != NodeState::Off; }
    QLineEdit* Field() const { return app->selectionHeader()->SearchField(); }
    // Types text into the emptied search field, as a person does, then presses key (none: Qt::Key(0)).
    void SearchTyped(const char* text, Qt::Key key) {
        Field()->setFocus();
        Field()->clear();
        // One key event per character, so the search reacts to each letter as it does for a
        // person.
        QTest::keyClicks(Field(), text);
        if (key != Qt::Key(0))
            QTest::keyClick(Field(), key);
        Settle();
    }

    // The corners of box as the 3D view shows them: offset from the middle over the half size of the
    // view, 1 at the edge.
    double WidestCorner(const BoundingBox& box) const {
        const OrbitCamera& camera = app->view()->Camera();
        // Half the vertical field of view is taken as 22.5 degrees; tanX widens it by the aspect
        // ratio, e.g. an 800x600 view gives 0.414 * 4/3 ≈ 0.552.
        const double tanY = std::tan(22.5 * 3.14159265358979 / 180.0);
        const double tanX = tanY * app->view()->width() / app->view()->height();
        double widest = 0.0;
        // The three low bits of i pick min or max per axis: i = 5 (binary 101) takes max x, min y,
        // max z.
        for (int i = 0; i < 8; ++i) {
            const Vec3 corner{(i & 1) ? box.max.x : box.min.x, (i & 2) ? box.max.y : box.min.y,
                              (i & 4) ? box.max.z : box.min.z};
            const Vec3 eye = TransformPoint(camera.ViewMatrix(), corner);
            // In eye space the camera looks down -z, so a point in front has a positive depth.
            const double depth = -static_cast<double>(eye.z);
            // Each ratio is 1 exactly at the edge of the view; the widest over both axes and all
            // eight corners says whether the box fits.
            widest = std::max({widest, std::abs(static_cast<double>(eye.x)) / (depth * tanX),
                               std::abs(static_cast<double>(eye.y)) / (depth * tanY)});
        }
        return widest;
    }
};

TEST_F(KeyTest, TheLetterKeysActFromThePanesAndNeverWhileTheSearchFieldTakesText) {
    EXPECT_EQ(QApplication::focusWidget(), app->view()) << "the 3D view has the keys at start";
    ClickListText(ListItem("Heart"));
    ASSERT_EQ(app->selection().Last(), Entry("Heart"));

    // In the search field, letters are text.
    Field()->setFocus();
    QTest::keyClick(Field(), 'h');
    QTest::keyClick(Field(), 'H', Qt::ShiftModifier);
    QTest::keyClick(Field(), 'f');
    Settle();
    EXPECT_EQ(Field()->text(), "hHf");
    // Alt+H in the field is not a hide either: the heart stays shown.
    Key(Field(), Qt::Key_H, Qt::AltModifier);
    EXPECT_TRUE(Shown("Heart"));
    // The undo stack is still empty since start, so no key in the field ran a structure command.
    EXPECT_EQ(app->undoStack().count(), 0) << "no letter acted on a structure";
    Field()->clear();
    Settle();

    // From the list, the 3D view and the section view, they act.
    ClickListText(ListItem("Heart"));
    Key(app->selectionWindow()->Tree(), Qt::Key_H);
    EXPECT_FALSE(Shown("Heart")) << "H in the list";
    Key(app->view(), Qt::Key_H, Qt::AltModifier);
    EXPECT_TRUE(Shown("Heart")) << "Alt+H in the 3D view";
    app->OnCommand(CmdTransverse);
    Settle();
    app->sectionWindow()->setFocus();
    Key(app->sectionWindow(), Qt::Key_H);
    EXPECT_FALSE(Shown("Heart")) << "H in the section view";
    // Esc in the section view clears the selection.
    Key(app->sectionWindow(), Qt::Key_Escape);
    EXPECT_EQ(app->selection().Last(), nullptr) << "Esc in the section view";

    // Home in the list moves its caret; it does not reset the camera there.
    app->view()->ViewLeft();
    const float yaw = app->view()->Camera().yaw;
    app->selectionWindow()->Tree()->setFocus();
    Key(app->selectionWindow()->Tree(), Qt::Key_Home);
    EXPECT_EQ(app->view()->Camera().yaw, yaw);
    EXPECT_EQ(app->selectionWindow()->Tree()->currentItem(), app->selectionWindow()->Tree()->topLevelItem(0));
    Key(app->view(), Qt::Key_Home);
    EXPECT_EQ(app->view()->Camera().yaw, 0.0f) << "Home in the 3D view";
}

TEST_F(KeyTest, CameraKeysTurnZoomAndJumpToTheSixViews) {
    QWidget* view = app->view();
    const OrbitCamera& camera = app->view()->Camera();
    const float distance = camera.Distance();

    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        float yaw, pitch;
    };
    // The top and bottom presets stop at the pitch limit rather than a full quarter turn.
    const float limit = OrbitCamera::kPitchLimit;
    // Ctrl+1 comes last and returns to yaw 0, pitch 0, so the arrow checks below start from the
    // front.
    const Case presets[] = {
        {Qt::Key_3, Qt::ControlModifier, -kPi / 2, 0}, {Qt::Key_4, Qt::ControlModifier, kPi / 2, 0},
        {Qt::Key_2, Qt::ControlModifier, kPi, 0},      {Qt::Key_7, Qt::ControlModifier, 0, -limit},
        {Qt::Key_8, Qt::ControlModifier, 0, limit},    {Qt::Key_1, Qt::ControlModifier, 0, 0},
    };
    for (const Case& c : presets) {
        // Failures name the key combination, e.g. Ctrl+3.
        SCOPED_TRACE(QKeySequence(c.modifiers | c.key).toString().toStdString());
        Key(view, c.key, c.modifiers);
        EXPECT_NEAR(camera.yaw, c.yaw, 1e-5f);
        EXPECT_NEAR(camera.pitch, c.pitch, 1e-5f);
        EXPECT_NEAR(camera.Distance(), distance, distance * 1e-4f) << "the presets keep the distance";
    }

    // The arrows turn by 15 degrees as a drag in their direction would; + and - zoom by a notch.
    Key(view, Qt::Key_Left);
    // One Left is pi/12; two Rights from there reach -pi/12.
    EXPECT_NEAR(camera.yaw, kPi / 12, 1e-5f);
    Key(view, Qt::Key_Right);
    Key(view, Qt::Key_Right);
    EXPECT_NEAR(camera.yaw, -kPi / 12, 1e-5f);
    Key(view, Qt::Key_Up);
    EXPECT_NEAR(camera.pitch, kPi / 12, 1e-5f);
    Key(view, Qt::Key_Down);
    EXPECT_NEAR(camera.pitch, 0.0f, 1e-5f);
    EXPECT_NEAR(camera.Distance(), distance, distance * 1e-4f);
    Key(view, Qt::Key_Plus);
    // A notch scales the distance by 2^(-1/8) ≈ 0.917 closer; two Minus from there give 2^(1/8) ≈
    // 1.091 of the start.
    EXPECT_NEAR(camera.Distance(), distance * std::exp2(-1.0f / 8.0f), distance * 1e-3f);
    Key(view, Qt::Key_Minus);
    Key(view, Qt::Key_Minus);
    EXPECT_NEAR(camera.Distance(), distance * std::exp2(1.0f / 8.0f), distance * 1e-3f);
    Key(view, Qt::Key_Home);
    // Home sets the reset distance, not the distance the test began with.
    EXPECT_NEAR(camera.Distance(), OrbitCamera::kResetDistance, 0.5f);
}

TEST_F(KeyTest, FFramesTheSelectionOrWithNoneTheVisibleStructures) {
    ClickListText(ListItem("Heart"));
    // Ctrl adds the liver, so F has two structures to frame.
    ClickListText(ListItem("Liver"), Qt::ControlModifier);
    app->view()->setFocus();
    app->view()->ViewLeft();
    Settle();
    const float yaw = app->view()->Camera().yaw;
    Key(app->view(), Qt::Key_F);
    // An identity, draw-mode context used only to ask for the same box the view framed.
    RenderContext query(Identity(), ModeDraw);
    const BoundingBox both = app->commands()->FramingBox(app->selection().Nodes(), query);
    EXPECT_EQ(app->view()->Camera().yaw, yaw) << "the direction is kept";
    const double widest = WidestCorner(both);
    // Below 1 every corner is inside the view.
    EXPECT_LT(widest, 1.0) << "the whole box is in view";
    // Above 0.8 the box fills at least four fifths of it.
    EXPECT_GT(widest, 0.8) << "and fills it";
    EXPECT_LT(app->view()->Camera().Distance(), 1500.0f) << "closer than the whole body";

    // Nothing selected: the visible structures, through the View menu.
    Key(app->view(), Qt::Key_Escape);
    app->mainWindow()->FindCommand(static_cast<int>(StructureCommand::FrameSelection))->trigger();
    Settle();
    // An empty node list asks for the box of the visible structures.
    const BoundingBox visible = app->commands()->FramingBox({}, query);
    EXPECT_LT(WidestCorner(visible), 1.0);
    EXPECT_GT(WidestCorner(visible), 0.8);
}

TEST_F(KeyTest, EnterInTheSearchFieldGivesTheKeysToTheSelectionAndASearchNeverDropsIt) {
    SearchTyped("liver", Qt::Key_Return);
    ASSERT_EQ(app->selection().Last(), Entry("Liver"));
    // Enter moves the keys out of the field, so the next letter acts.
    EXPECT_EQ(QApplication::focusWidget(), app->view()) << "Enter gives the keys to the 3D view";

    // Another letter, BackSpace, Esc: the liver stays selected, and F frames it.
    Field()->setFocus();
    // X narrows the search, Backspace widens it back and Esc empties the field; none of them may
    // change the selection.
    Key(Field(), Qt::Key_X);
    Key(Field(), Qt::Key_Backspace);
    Key(Field(), Qt::Key_Escape);
    EXPECT_EQ(app->selection().Nodes(), std::vector<ISelectionNode*>{Entry("Liver")});
    app->view()->ViewLeft();
    Settle();
    Key(app->view(), Qt::Key_F);
    RenderContext query(Identity(), ModeDraw);
    const std::vector<ISelectionNode*> liver{Entry("Liver")};
    const double widest = WidestCorner(app->commands()->FramingBox(liver, query));
    EXPECT_LT(widest, 1.0);
    EXPECT_GT(widest, 0.8) << "F frames the liver, not the whole body";
    // H after Enter hides what Enter selected.
    SearchTyped("heart", Qt::Key_Return);
    // Sent to whatever has the focus after Enter, as a person would just press H.
    Key(QApplication::focusWidget(), Qt::Key_H);
    EXPECT_FALSE(Shown("Heart"));
    EXPECT_TRUE(Shown("Liver"));

    // A selection built across searches with Ctrl+click.
    SearchTyped("liver", Qt::Key_Return);
    // No Enter: the field keeps the focus while the list shows the stomach to Ctrl+click.
    SearchTyped("stomach", Qt::Key(0));
    ClickListText(ListItem("Stomach"), Qt::ControlModifier);
    EXPECT_EQ(app->selection().Nodes(), (std::vector<ISelectionNode*>{Entry("Liver"), Entry("Stomach")}));
    Key(Field(), Qt::Key_Escape);
    EXPECT_EQ(app->selection().Count(), 2u);
    // The list shows both selected rows after the search is cleared.
    EXPECT_EQ(app->selectionWindow()->Tree()->selectedItems().size(), 2);
}

TEST_F(KeyTest, FileAndHelpKeysWorkFromTheSearchFieldToo) {
    std::vector<QUrl> opened;
    // The desktop takes the help, so the check is only that F1 reached it from the field.
    app->help().SetUrlOpener([&](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    test::TempDir folder;
    // The chooser answers with this path, so Ctrl+S saves with no dialog.
    chooser.saveAnswer = QString::fromStdString(folder.File("mine.tnvs"));
    Field()->setFocus();
    Key(Field(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(std::filesystem::exists(folder.File("mine.tnvs"))) << "Ctrl+S saves the set";
    Key(Field(), Qt::Key_F1);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].toLocalFile().endsWith("/Help/index.html"));
}

TEST_F(KeyTest, SeeThroughFadeOthersAndLabelTakeTheirKeysAndEachIsOneStepToUndo) {
    ClickListText(ListItem("Heart"));
    ASSERT_EQ(app->selection().Last(), Entry("Heart"));
    // True only when the entry exists, has a scene node and its first node is see-through.
    const auto seeThrough = [&](const char* name) {
        const auto* entry = dynamic_cast<SceneSelectionNode*>(Entry(name));
        return entry && !entry->sceneNodes.empty() && entry->sceneNodes.front()->seeThrough;
    };
    QWidget* view = app->view();
    view->setFocus();
    // Undo steps already on the stack, so the counts below are relative to it.
    const int steps = app->undoStack().count();

    Key(view, Qt::Key_T);
    EXPECT_TRUE(seeThrough("Heart"));
    EXPECT_EQ(app->undoStack().undoText(), "See-through");
    // Shift+T is Fade Others: the selected heart goes solid and the rest turn see-through.
    Key(view, Qt::Key_T, Qt::ShiftModifier);
    EXPECT_FALSE(seeThrough("Heart")) << "Fade Others leaves the selection solid";
    EXPECT_TRUE(seeThrough("Liver"));
    EXPECT_EQ(app->undoStack().undoText(), "Fade Others");
    // Over the list, so that the label takes the structure's centre.
    Key(app->selectionWindow()->Tree(), Qt::Key_L);
    ASSERT_EQ(app->labels().Labels().size(), 1u);
    EXPECT_EQ(app->labels().Labels().front().structure, Entry("Heart"));
    EXPECT_EQ(app->undoStack().undoText(), "Label");
    // Three steps: T, Shift+T and L.
    EXPECT_EQ(app->undoStack().count(), steps + 3);

    // A fourth step, so undo is seen to restore the label.
    app->OnCommand(static_cast<int>(StructureCommand::ClearLabels));
    Settle();
    EXPECT_TRUE(app->labels().Empty());
    EXPECT_EQ(app->undoStack().undoText(), "Clear Labels");

    // Back one step at a time, each undoing exactly its command.
    Key(view, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(app->labels().Labels().size(), 1u) << "the label is back";
    Key(view, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(app->labels().Empty());
    EXPECT_TRUE(seeThrough("Liver")) << "the label's step left the faded structures as they were";
    Key(view, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(seeThrough("Liver"));
    EXPECT_TRUE(seeThrough("Heart"));
    Key(view, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(seeThrough("Heart"));
    // Four undos bring the stack back to where the test began.
    EXPECT_EQ(app->undoStack().index(), steps);
    // Ctrl+Shift+Z redoes the first step only.
    Key(view, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(seeThrough("Heart")) << "and redone";
}

TEST_F(KeyTest, ALabelAskedForInTheViewsMenuSitsWhereTheMenuWasOpened) {
    OpenGLWindow* view = app->view();
    // A point over the heart: the middle of its box as the view shows it, found by picking around.
    QPoint at;
    // Scans every eighth pixel from (10, 10) and stops at the first one whose pick is the heart.
    for (int y = 10; y < view->height() && at.isNull(); y += 8) {
        for (int x = 10; x < view->width() && at.isNull(); x += 8) {
            RenderSceneNode* node = view->Pick({x, y});
            if (node && node->Name() == "Heart")
                at = {x, y};
        }
    }
    // A null point means no hit, since the scan never visits (0, 0).
    ASSERT_FALSE(at.isNull());
    const RenderSceneNode* heart = view->Pick(at);
    // The heart's surface under that pixel is where the label should be anchored.
    const std::optional<Vec3> surface = view->SurfacePoint(at, *heart);
    ASSERT_TRUE(surface);
    // Set up before the right click, so the menu it opens is answered with its Label item.
    test::MenuAnswer answer("Label");
    QTest::mouseClick(view, Qt::RightButton, {}, at);
    Settle();
    ASSERT_EQ(app->labels().Labels().size(), 1u);
    const StructureLabel& label = app->labels().Labels().front();
    EXPECT_EQ(label.structure, Entry("Heart"));
    // Within 0.01 of the surface point under the click.
    EXPECT_LT(Length(label.anchor - *surface), 0.01f)
        << "pinned where the menu was opened, not at the centre";
    EXPECT_FALSE(view->MenuPoint()) << "only while the command runs";
}

} // namespace
} // namespace torsanel
