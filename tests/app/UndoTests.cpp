// Undo and redo of visibility through the whole program, driven as a person drives it: keys, the Edit
// menu, context menus, the list's check boxes and Space, a set loaded through the File menu. Each
// sequence of actions is undone step by step and redone again, and every render node's flag must come
// back exactly as it was after each step.
#include "ApplicationFixture.h"

#include "app/CommandIds.h"
#include "app/MainWindow.h"
#include "commands/StructureCommand.h"
#include "panes/structures/SelectionNodeWindow.h"
#include "panes/view3d/OpenGLWindow.h"
#include "scene/RenderSceneNode.h"
#include "selection/ISelectionNode.h"
#include "support/MenuAnswer.h"
#include "support/TempDir.h"

#include <QAction>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace torsanel {
namespace {

using test::ApplicationTest;
using test::kSampleDir;
using test::MenuAnswer;
using test::Settle;
using Names = std::vector<std::string>;

// The structures whose flags the table names; the muscles start hidden.
const Names kWatched = {"Heart", "Left deltoid", "Liver", "Skin"};

class UndoTest : public ApplicationTest {
  protected:
    void SetUp() override {
        Start(kSampleDir);
        ASSERT_TRUE(started);
        Activate();
        app->view()->setFocus();
        for (RenderSceneNode* node : test::RenderNodes(*app->scene()))
            byName[node->Name()] = node;
    }

    // Every render node's flag, in walk order.
    std::vector<bool> Flags() const {
        std::vector<bool> flags;
        for (RenderSceneNode* node : test::RenderNodes(*app->scene()))
            flags.push_back(node->visible);
        return flags;
    }
    Names VisibleWatched() const {
        Names names;
        for (const std::string& name : kWatched) {
            if (byName.at(name)->visible)
                names.push_back(name);
        }
        return names;
    }
    QString UndoText() const { return app->mainWindow()->FindCommand(CmdUndo)->text(); }
    QString RedoText() const { return app->mainWindow()->FindCommand(CmdRedo)->text(); }

    // A key as a person presses it, with the keyboard focus in the 3D view.
    void KeyIn3D(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        app->view()->setFocus();
        QTest::keyClick(app->view(), key, modifiers);
        Settle();
    }
    void Trigger(int id) {
        app->mainWindow()->FindCommand(id)->trigger();
        Settle();
    }
    void ListContextMenu(const QString& item, const QString& choice) {
        QTreeWidget* tree = app->selectionWindow()->Tree();
        const QPoint at = tree->visualItemRect(ListItem(item)).center();
        MenuAnswer answer(choice);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, tree->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(tree->viewport(), &event);
        Settle();
        ASSERT_TRUE(answer.answered);
    }
    void LoadSet(const std::string& names) {
        const std::string path = folder.File("set.tnvs");
        std::ofstream(path, std::ios::binary) << "Torsanel Visibility Set 1\r\n" << names;
        chooser.loadAnswer = QString::fromStdString(path);
        QTest::keyClick(app->view(), Qt::Key_O, Qt::ControlModifier);
        Settle();
    }

    // What a person does; each is run the way a person runs it.
    const std::map<std::string, std::function<void()>> actions = {
        {"select Heart in the list", [this] { ClickListText(ListItem("Heart")); }},
        {"select Liver in the list", [this] { ClickListText(ListItem("Liver")); }},
        {"H", [this] { KeyIn3D(Qt::Key_H); }},
        {"Shift+H", [this] { KeyIn3D(Qt::Key_H, Qt::ShiftModifier); }},
        {"Alt+H", [this] { KeyIn3D(Qt::Key_H, Qt::AltModifier); }},
        {"Edit > Show All", [this] { Trigger(static_cast<int>(StructureCommand::ShowAll)); }},
        {"Edit > Reset Visibility", [this] { Trigger(static_cast<int>(StructureCommand::ResetVisibility)); }},
        {"Hide over Liver in the list", [this] { ListContextMenu("Liver", "Hide"); }},
        {"untick Liver", [this] { ClickListCheckBox(ListItem("Liver")); }},
        {"tick Left deltoid", [this] { ClickListCheckBox(ListItem("Left deltoid")); }},
        {"Space in the list",
         [this] {
             QTest::keyClick(app->selectionWindow()->Tree(), Qt::Key_Space);
             Settle();
         }},
        {"Ctrl+O: a set of Heart and Left deltoid", [this] { LoadSet("Heart\r\nLeft deltoid\r\n"); }},
    };

    test::TempDir folder;
    std::map<std::string, RenderSceneNode*> byName;
};

struct Step {
    const char* action;
    // The watched structures shown afterwards.
    Names visible;
    // What Edit > Undo says afterwards; empty when the action leaves no step of its own.
    const char* undo;
};

struct Sequence {
    const char* what;
    std::vector<Step> steps;
};

const Sequence kSequences[] = {
    {"keys on the selection, then Reset Visibility",
     {{"select Heart in the list", {"Heart", "Liver", "Skin"}, ""},
      {"H", {"Liver", "Skin"}, "Undo Hide"},
      {"Shift+H", {"Heart"}, "Undo Hide Others"},
      {"Alt+H", {"Heart", "Left deltoid", "Liver", "Skin"}, "Undo Show All"},
      {"Edit > Reset Visibility", {"Heart", "Liver", "Skin"}, "Undo Reset Visibility"}}},
    {"check boxes, Space and a set",
     {{"untick Liver", {"Heart", "Skin"}, "Undo Hide Liver"},
      {"tick Left deltoid", {"Heart", "Left deltoid", "Skin"}, "Undo Show Left deltoid"},
      {"select Heart in the list", {"Heart", "Left deltoid", "Skin"}, ""},
      {"Space in the list", {"Left deltoid", "Skin"}, "Undo Hide Heart"},
      {"Ctrl+O: a set of Heart and Left deltoid", {"Heart", "Left deltoid"}, "Undo Load Visible Set"}}},
    {"a menu over a structure outside the selection acts on that structure alone",
     {{"select Heart in the list", {"Heart", "Liver", "Skin"}, ""},
      {"Hide over Liver in the list", {"Heart", "Skin"}, "Undo Hide"},
      {"Edit > Show All", {"Heart", "Left deltoid", "Liver", "Skin"}, "Undo Show All"},
      {"Alt+H", {"Heart", "Left deltoid", "Liver", "Skin"}, ""}}},
};

TEST_F(UndoTest, EachActionIsOneStepThatUndoAndRedoRestoreExactly) {
    for (const Sequence& sequence : kSequences) {
        SCOPED_TRACE(sequence.what);
        // Every sequence starts from the state at start, with nothing to undo.
        Trigger(static_cast<int>(StructureCommand::ResetVisibility));
        app->undoStack().clear();
        Settle();
        EXPECT_EQ(UndoText(), "Undo");
        EXPECT_FALSE(app->mainWindow()->FindCommand(CmdUndo)->isEnabled());

        std::vector<std::vector<bool>> states = {Flags()};
        std::vector<std::string> texts;
        for (const Step& step : sequence.steps) {
            SCOPED_TRACE(step.action);
            const int before = app->undoStack().count();
            actions.at(step.action)();
            EXPECT_EQ(VisibleWatched(), step.visible);
            if (*step.undo) {
                EXPECT_EQ(app->undoStack().count(), before + 1) << "one step for one action";
                EXPECT_EQ(UndoText().toStdString(), step.undo);
                states.push_back(Flags());
                texts.push_back(step.undo);
            } else {
                EXPECT_EQ(app->undoStack().count(), before) << "no step";
                EXPECT_EQ(Flags(), states.back());
            }
        }
        // Back to the start, alternating the keys and the menu; then forward again.
        for (std::size_t i = states.size() - 1; i > 0; --i) {
            if (i % 2)
                KeyIn3D(Qt::Key_Z, Qt::ControlModifier);
            else
                Trigger(CmdUndo);
            EXPECT_EQ(Flags(), states[i - 1]) << "undoing step " << i;
            EXPECT_EQ(RedoText().toStdString(), "Redo" + texts[i - 1].substr(4));
        }
        EXPECT_FALSE(app->mainWindow()->FindCommand(CmdUndo)->isEnabled());
        for (std::size_t i = 1; i < states.size(); ++i) {
            switch (i % 3) {
            case 0:
                KeyIn3D(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
                break;
            case 1:
                KeyIn3D(Qt::Key_Y, Qt::ControlModifier);
                break;
            default:
                Trigger(CmdRedo);
                break;
            }
            EXPECT_EQ(Flags(), states[i]) << "redoing step " << i;
        }
        EXPECT_FALSE(app->mainWindow()->FindCommand(CmdRedo)->isEnabled());
    }
}

TEST_F(UndoTest, AnActionAfterUndoDropsWhatCouldBeRedone) {
    actions.at("select Heart in the list")();
    actions.at("H")();
    actions.at("Alt+H")();
    Trigger(CmdUndo);
    EXPECT_EQ(VisibleWatched(), (Names{"Liver", "Skin"}));
    EXPECT_EQ(RedoText(), "Redo Show All");
    actions.at("untick Liver")();
    EXPECT_FALSE(app->mainWindow()->FindCommand(CmdRedo)->isEnabled());
    EXPECT_EQ(RedoText(), "Redo");
    EXPECT_EQ(app->undoStack().count(), 2);
    Trigger(CmdUndo);
    Trigger(CmdUndo);
    EXPECT_EQ(VisibleWatched(), (Names{"Heart", "Liver", "Skin"}));
}

TEST_F(UndoTest, ResetVisibilityBringsBackWhatStartsHiddenAndARefusedSetLeavesNoStep) {
    actions.at("Edit > Show All")();
    ASSERT_TRUE(byName.at("Left deltoid")->visible);
    actions.at("Edit > Reset Visibility")();
    EXPECT_FALSE(byName.at("Left deltoid")->visible) << "the muscles start hidden";
    const int steps = app->undoStack().count();
    // A set of another model is refused with a message and changes nothing, so there is nothing to undo.
    LoadSet("femur\r\n");
    EXPECT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(app->undoStack().count(), steps);
}

} // namespace
} // namespace torsanel
