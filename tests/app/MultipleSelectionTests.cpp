// Several structures selected at once, through real clicks in the three panes: Ctrl+click adds and
// removes, Shift+click in the list selects a range, a plain click selects one again. The application
// keeps the one selection, every pane shows it, and the commands act on all of it.
#include "ApplicationFixture.h"

#include "app/CommandIds.h"
#include "app/MainWindow.h"
#include "app/StatusLine.h"
#include "commands/StructureCommand.h"
#include "commands/StructureSelection.h"
#include "panes/info/InformationWindow.h"
#include "panes/section/SectionWindow.h"
#include "panes/structures/SelectionNodeWindow.h"
#include "panes/view3d/OpenGLWindow.h"
#include "scene/RenderSceneNode.h"
#include "selection/RootSelectionNode.h"
#include "selection/SceneSelectionNode.h"
#include "support/MenuAnswer.h"

#include <QAction>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace torsanel {
namespace {

using test::ApplicationTest;
using test::kSampleDir;
using test::MenuAnswer;
using test::Settle;
using Nodes = std::vector<ISelectionNode*>;

// Starts the application on the sample data and calls Activate before each test, and stops the
// test if starting failed.
class MultipleSelectionTest : public ApplicationTest {
  protected:
    void SetUp() override {
        Start(kSampleDir);
        ASSERT_TRUE(started);
        Activate();
    }

    QTreeWidget* Tree() const { return app->selectionWindow()->Tree(); }

    // What the list shows selected, in the order of the application's selection.
    Nodes ListSelection() const {
        // Maps each selected list item to its node, then orders the nodes by their place in the
        // application's selection. A node the selection does not hold sorts after all those it
        // does, since find then returns end. Comparing in the application's order lets a
        // search-filtered list be checked against part of the selection.
        Nodes nodes;
        for (QTreeWidgetItem* item : Tree()->selectedItems())
            nodes.push_back(app->selectionWindow()->NodeFor(item));
        const Nodes& order = app->selection().Nodes();
        std::sort(nodes.begin(), nodes.end(), [&](ISelectionNode* a, ISelectionNode* b) {
            return std::find(order.begin(), order.end(), a) < std::find(order.begin(), order.end(), b);
        });
        return nodes;
    }

    // The application's selection, the list's and the highlight of every render node agree with
    // nodes, the last one the one clicked last.
    void ExpectSelection(const Nodes& nodes, const char* after) {
        // Names the step in any failure message, since each test here checks many steps.
        SCOPED_TRACE(after);
        EXPECT_EQ(app->selection().Nodes(), nodes);
        EXPECT_EQ(ListSelection(), nodes);
        // An empty selection has no last node.
        EXPECT_EQ(app->selection().Last(), nodes.empty() ? nullptr : nodes.back());
        // Gathers the render nodes of every selected entry; each render node in the scene must be
        // highlighted exactly when it is among them, so a highlight left on a deselected structure
        // fails too.
        std::vector<RenderSceneNode*> selectedNodes;
        for (ISelectionNode* node : nodes) {
            for (RenderSceneNode* render : static_cast<SceneSelectionNode*>(node)->sceneNodes)
                selectedNodes.push_back(render);
        }
        for (RenderSceneNode* render : test::RenderNodes(*app->scene())) {
            const bool selected =
                std::find(selectedNodes.begin(), selectedNodes.end(), render) != selectedNodes.end();
            EXPECT_EQ(render->IsHighlighted(), selected) << render->Name();
        }
        // The count goes in the status line only for two or more; for one, the tests expect an
        // empty line.
        if (nodes.size() > 1) {
            EXPECT_EQ(app->statusLine()->GetText(),
                      QStringLiteral("%1 structures selected").arg(nodes.size()));
        }
    }

    // Points of the 3D view over count different listed structures, with their entries.
    std::vector<std::pair<QPoint, ISelectionNode*>> PointsOverStructures(std::size_t count) {
        // Scans the middle third of the width and the middle two thirds of the height in 9-pixel
        // steps, keeping the first point over each entry not found yet, until count entries are
        // found. If fewer turn up, the EXPECT fails and the shorter list comes back, so callers
        // assert its size before using it.
        std::vector<std::pair<QPoint, ISelectionNode*>> found;
        OpenGLWindow* view = app->view();
        for (int y = view->height() / 6; y < view->height() * 5 / 6 && found.size() < count; y += 9) {
            for (int x = view->width() / 3; x < view->width() * 2 / 3 && found.size() < count; x += 9) {
                ISelectionNode* entry = EntryOf(view->Pick({x, y}));
                const bool known =
                    std::any_of(found.begin(), found.end(), [&](const auto& f) { return f.second == entry; });
                if (entry && !known)
                    found.push_back({QPoint(x, y), entry});
            }
        }
        EXPECT_EQ(found.size(), count) << "structures under the 3D view";
        return found;
    }
};

TEST_F(MultipleSelectionTest, CtrlClickInThe3DViewAddsAndRemovesAndAPlainClickSelectsOne) {
    const auto points = PointsOverStructures(3);
    ASSERT_EQ(points.size(), 3u);
    const auto [p0, e0] = points[0];
    const auto [p1, e1] = points[1];
    const auto [p2, e2] = points[2];

    QTest::mouseClick(app->view(), Qt::LeftButton, {}, p0);
    Settle();
    ExpectSelection({e0}, "a plain click");
    // Ctrl adds to the end, so the order of clicks is the order of the selection.
    QTest::mouseClick(app->view(), Qt::LeftButton, Qt::ControlModifier, p1);
    Settle();
    ExpectSelection({e0, e1}, "Ctrl+click adds");
    QTest::mouseClick(app->view(), Qt::LeftButton, Qt::ControlModifier, p2);
    Settle();
    ExpectSelection({e0, e1, e2}, "Ctrl+click adds another");
    // Only entries with a page can be checked against the information pane.
    if (e2->HasInfoPage()) {
        EXPECT_TRUE(app->infoWindow()->Page().endsWith(QString::fromStdString(e2->GetInfoPage())))
            << "the page of the one clicked last";
    }
    EXPECT_EQ(app->view()->Focus(), e2) << "the camera turns about the one clicked last";
    QTest::mouseClick(app->view(), Qt::LeftButton, Qt::ControlModifier, p1);
    Settle();
    ExpectSelection({e0, e2}, "Ctrl+click on a selected one takes it out");
    // Ctrl over the background changes nothing; a Ctrl drag still zooms and selects nothing.
    QTest::mouseClick(app->view(), Qt::LeftButton, Qt::ControlModifier, QPoint(3, 3));
    Settle();
    ExpectSelection({e0, e2}, "Ctrl+click on the background");
    // The distance is read before the drag so the zoom can be compared; the press is over a
    // structure, yet the drag must select nothing.
    const float distance = app->view()->Camera().Distance();
    QTest::mousePress(app->view(), Qt::LeftButton, Qt::ControlModifier, p1);
    QTest::mouseMove(app->view(), p1 + QPoint(0, -40));
    QTest::mouseRelease(app->view(), Qt::LeftButton, Qt::ControlModifier, p1 + QPoint(0, -40));
    Settle();
    EXPECT_LT(app->view()->Camera().Distance(), distance) << "Ctrl+drag upward zooms in";
    ExpectSelection({e0, e2}, "a Ctrl drag");

    // Shift with the left button pans; without moving it is a plain click, never a range.
    QTest::mouseClick(app->view(), Qt::LeftButton, Qt::ShiftModifier, p1);
    Settle();
    ExpectSelection({e1}, "a Shift+click selects one again");
    // No Settle between these two clicks: after the Ctrl+click adds e2, the plain click on e1,
    // which is already selected, must still leave only e1.
    QTest::mouseClick(app->view(), Qt::LeftButton, Qt::ControlModifier, p2);
    QTest::mouseClick(app->view(), Qt::LeftButton, {}, p1);
    Settle();
    ExpectSelection({e1}, "a plain click selects one again");
    if (e1->HasInfoPage()) {
        EXPECT_TRUE(app->infoWindow()->Page().endsWith(QString::fromStdString(e1->GetInfoPage())))
            << "the page of the one clicked, though it was selected already";
    }
    // With one selected, the status line is empty rather than showing a count.
    EXPECT_EQ(app->statusLine()->GetText(), QString()) << "no count for one";
    // The corner (3, 3), outside the scanned middle, serves as background here as it did for the
    // Ctrl+click.
    QTest::mouseClick(app->view(), Qt::LeftButton, {}, QPoint(3, 3));
    Settle();
    ExpectSelection({}, "the background");
}

TEST_F(MultipleSelectionTest, CtrlClickAndShiftClickInTheList) {
    // Top-level items 2, 5 and 9; the range from 2 to 5 takes in 3 and 4.
    QTreeWidgetItem* first = Tree()->topLevelItem(2);
    QTreeWidgetItem* fifth = Tree()->topLevelItem(5);
    QTreeWidgetItem* ninth = Tree()->topLevelItem(9);
    const auto node = [&](QTreeWidgetItem* item) { return app->selectionWindow()->NodeFor(item); };

    ClickListText(first);
    ExpectSelection({node(first)}, "a click");
    ClickListText(fifth, Qt::ShiftModifier);
    // The one selected before stays first, the rest of the range follows in the list's order, and the
    // one clicked is last.
    ExpectSelection({node(first), node(Tree()->topLevelItem(3)), node(Tree()->topLevelItem(4)), node(fifth)},
                    "Shift+click selects the range");
    // Ctrl adds the ninth to the four, making five, and the ninth becomes last.
    ClickListText(ninth, Qt::ControlModifier);
    EXPECT_EQ(app->selection().Count(), 5u);
    EXPECT_EQ(app->selection().Last(), node(ninth));
    // Ctrl on item 3, which is selected, takes it out, leaving four.
    ClickListText(Tree()->topLevelItem(3), Qt::ControlModifier);
    EXPECT_EQ(app->selection().Count(), 4u);
    EXPECT_FALSE(app->selection().Contains(node(Tree()->topLevelItem(3))));
    EXPECT_EQ(app->selection().Last(), node(ninth)) << "taking one out leaves the last one last";
    // A plain click on an item that is already selected still narrows the selection to it.
    ClickListText(fifth);
    ExpectSelection({node(fifth)}, "a plain click selects one again");
    const ISelectionNode* clicked = node(fifth);
    ASSERT_NE(clicked, nullptr);
    if (clicked && clicked->HasInfoPage()) {
        EXPECT_TRUE(app->infoWindow()->Page().endsWith(QString::fromStdString(clicked->GetInfoPage())))
            << "the page of the one clicked, though it was selected already";
    }
}

TEST_F(MultipleSelectionTest, CtrlClickInTheSectionView) {
    // The section view must be visible after the coronal command for the clicks to reach it.
    app->OnCommand(CmdCoronal);
    Settle();
    SectionWindow* section = app->sectionWindow();
    ASSERT_TRUE(section->isVisible());
    // Two structures on the middle column.
    std::vector<std::pair<QPoint, ISelectionNode*>> found;
    // Walks the middle column top to bottom, keeping the first point of each of two different
    // entries; comparing with both the first and the last entry found skips rows still over the
    // first one.
    for (int y = 0; y < section->height() && found.size() < 2; ++y) {
        const QPoint at(section->width() / 2, y);
        ISelectionNode* entry = EntryOf(section->Pick(at));
        if (entry && (found.empty() || found.back().second != entry) &&
            (found.empty() || found.front().second != entry))
            found.push_back({at, entry});
    }
    ASSERT_EQ(found.size(), 2u);
    QTest::mouseClick(section, Qt::LeftButton, {}, found[0].first);
    Settle();
    QTest::mouseClick(section, Qt::LeftButton, Qt::ControlModifier, found[1].first);
    Settle();
    ExpectSelection({found[0].second, found[1].second}, "Ctrl+click in the section view");
    // A Ctrl+click on the first one again takes it out, leaving the second.
    QTest::mouseClick(section, Qt::LeftButton, Qt::ControlModifier, found[0].first);
    Settle();
    ExpectSelection({found[1].second}, "and out again");
}

TEST_F(MultipleSelectionTest, CommandsActOnTheWholeSelectionAsOneStep) {
    const auto points = PointsOverStructures(2);
    ASSERT_EQ(points.size(), 2u);
    QTest::mouseClick(app->view(), Qt::LeftButton, {}, points[0].first);
    QTest::mouseClick(app->view(), Qt::LeftButton, Qt::ControlModifier, points[1].first);
    Settle();
    const Nodes both = {points[0].second, points[1].second};
    ExpectSelection(both, "two selected");
    // Shown means any state other than Off.
    const auto shown = [&](ISelectionNode* node) { return StateOf(node) != NodeState::Off; };

    // H hides both, as one step.
    const int steps = app->undoStack().count();
    // The undo count taken before the key tells whether hiding both made one step or two; the key
    // goes to the focused widget, so the view gets focus first.
    app->view()->setFocus();
    QTest::keyClick(app->view(), Qt::Key_H);
    Settle();
    EXPECT_FALSE(shown(both[0]));
    EXPECT_FALSE(shown(both[1]));
    EXPECT_EQ(app->undoStack().count(), steps + 1);
    // Undo brings both back at once, which shows that the one step covered both.
    app->mainWindow()->FindCommand(CmdUndo)->trigger();
    Settle();
    EXPECT_TRUE(shown(both[0]) && shown(both[1]));

    // Hide Others over one of them keeps both; over another structure, only that one.
    {
        // MenuAnswer is given the item to choose in the context menu that the right click brings
        // up; answered is asserted so the test stops if that did not happen.
        MenuAnswer answer("Hide Others");
        QTest::mouseClick(app->view(), Qt::RightButton, {}, points[0].first);
        Settle();
        ASSERT_TRUE(answer.answered);
    }
    EXPECT_TRUE(shown(both[0]) && shown(both[1]));
    int visibleEntries = 0;
    // Counts entries fully on; this may exceed two because another entry can share render nodes
    // with the selected two.
    for (SceneSelectionNode* entry : app->structures()->entries)
        visibleEntries += StateOf(entry) == NodeState::On;
    EXPECT_LE(visibleEntries, 3) << "the two (an entry may share their nodes)";
    ExpectSelection(both, "a command keeps the selection");

    // Undo brings the hidden structures back before the list's own context menu is tried.
    app->mainWindow()->FindCommand(CmdUndo)->trigger();
    Settle();
    QTreeWidgetItem* other = Tree()->topLevelItem(0);
    ISelectionNode* otherNode = app->selectionWindow()->NodeFor(other);
    // The list's first item must lie outside the selection for the check below to tell the two
    // apart.
    ASSERT_FALSE(app->selection().Contains(otherNode));
    {
        MenuAnswer answer("Hide");
        const QPoint at = Tree()->visualItemRect(other).center();
        // Sent straight to the viewport at the item's centre as a mouse-made context menu event,
        // so the menu is over that item and not over the selection.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, Tree()->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(Tree()->viewport(), &event);
        Settle();
        ASSERT_TRUE(answer.answered);
    }
    EXPECT_FALSE(shown(otherNode));
    EXPECT_TRUE(shown(both[0]) && shown(both[1])) << "the selection was not what the menu was over";

    // Esc selects none; Hide, which needs a selection, is off then.
    app->view()->setFocus();
    QTest::keyClick(app->view(), Qt::Key_Escape);
    Settle();
    ExpectSelection({}, "Esc");
    // Hide needs a selection and Show All does not, so only Hide turns off with nothing selected.
    EXPECT_FALSE(app->mainWindow()->FindCommand(static_cast<int>(StructureCommand::Hide))->isEnabled());
    EXPECT_TRUE(app->mainWindow()->FindCommand(static_cast<int>(StructureCommand::ShowAll))->isEnabled());
}

TEST_F(MultipleSelectionTest, ASearchKeepsTheSelectedStructuresItListsAndSpaceTogglesThemAll) {
    // A plain click, then two Ctrl+clicks, give three entries in click order.
    ClickListText(ListItem("Heart"));
    ClickListText(ListItem("Liver"), Qt::ControlModifier);
    ClickListText(ListItem("Left lung"), Qt::ControlModifier);
    ISelectionNode* heart = app->selectionWindow()->NodeFor(ListItem("Heart"));
    ISelectionNode* liver = app->selectionWindow()->NodeFor(ListItem("Liver"));
    ISelectionNode* lung = app->selectionWindow()->NodeFor(ListItem("Left lung"));
    ExpectSelection({heart, liver, lung}, "three clicked");

    // Space in the list hides all three, as one step; again shows them.
    const int steps = app->undoStack().count();
    // Space acts on every selected entry at once, as one undo step; the second press turns them
    // all back on.
    QTest::keyClick(Tree(), Qt::Key_Space);
    Settle();
    for (ISelectionNode* node : {heart, liver, lung})
        EXPECT_EQ(StateOf(node), NodeState::Off);
    EXPECT_EQ(app->undoStack().count(), steps + 1);
    QTest::keyClick(Tree(), Qt::Key_Space);
    Settle();
    for (ISelectionNode* node : {heart, liver, lung})
        EXPECT_EQ(StateOf(node), NodeState::On);

    // A search changes what the list shows, never what is selected; the page stays.
    ASSERT_TRUE(lung->HasInfoPage());
    const QString page = app->infoWindow()->Page();
    ASSERT_TRUE(page.endsWith(QString::fromStdString(lung->GetInfoPage())));
    // Searches through the application's requests rather than by typing in the field; "L" lists
    // Liver and Left lung but not Heart.
    app->requests().SearchStructures(QStringLiteral("L"));
    Settle();
    EXPECT_EQ(app->selection().Nodes(), (Nodes{heart, liver, lung})) << "a search lists two of the three";
    EXPECT_EQ(ListSelection(), (Nodes{liver, lung}));
    app->requests().SearchStructures(QStringLiteral("Liver"));
    Settle();
    EXPECT_EQ(app->selection().Nodes(), (Nodes{heart, liver, lung})) << "a search that lists one";
    EXPECT_EQ(ListSelection(), (Nodes{liver}));
    // Heart, filtered out of the list, still counts in the status line.
    EXPECT_EQ(app->statusLine()->GetText(), QStringLiteral("3 structures selected"));
    EXPECT_EQ(app->infoWindow()->Page(), page);
    // An empty search lists everything again, so the list and the selection agree once more.
    app->requests().SearchStructures(QString());
    Settle();
    ExpectSelection({heart, liver, lung}, "all listed again");
}

} // namespace
} // namespace torsanel
