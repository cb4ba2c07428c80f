/*
 * Checks that visibility changes can be undone and redone. Each user action from a name-keyed
 * table runs inside RecordVisibilityStep, which returns a step only when the action changed
 * something. That step is pushed onto a QUndoStack as a VisibilityUndoCommand. The sequence test
 * then undoes every step back to the starting state and redoes them forward, comparing the visible
 * nodes at each state. A second test checks that an action taken after an undo discards what could
 * have been redone.
 */
#include "app/VisibilityUndoCommand.h"
#include "commands/StructureCommands.h"
#include "commands/VisibilityStep.h"
#include "selection/VisibilitySet.h"
#include "support/CommandFixture.h"

#include <QString>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <sstream>

namespace torsanel {
namespace {

using test::CommandFixture;
using Names = std::vector<std::string>;

// The application's undo path: each step that changed something becomes a VisibilityUndoCommand on
// a QUndoStack, whose push runs the command's redo (a no-op: the action has already run), and a push
// after undos drops what could have been redone.
void Push(QUndoStack& stack, const char* action, VisibilityStep step) {
    // QUndoStack takes ownership of the pushed command. The final argument is an empty callable.
    stack.push(new VisibilityUndoCommand(QString::fromUtf8(action), std::move(step), [] {}));
}

// Returns false instead of undoing when nothing is left, so tests can assert that the history
// start has been reached.
bool Undo(QUndoStack& stack) {
    if (!stack.canUndo())
        return false;
    stack.undo();
    return true;
}

bool Redo(QUndoStack& stack) {
    if (!stack.canRedo())
        return false;
    stack.redo();
    return true;
}

// What a user does that changes visibility, each run the way its pane runs it.
const std::map<std::string, std::function<void(CommandFixture&)>>& Actions() {
    // Built once, on the first call. at() throws on an unknown key, so a misspelled action in a
    // case fails the test instead of doing nothing.
    static const std::map<std::string, std::function<void(CommandFixture&)>> actions = {
        {"hide Thorax",
         [](CommandFixture& f) { f.commands->Hide(std::vector<ISelectionNode*>{f.Entry("Thorax")}); }},
        {"hide Heart and Airway",
         [](CommandFixture& f) {
             f.commands->Hide(std::vector<ISelectionNode*>{f.Entry("Heart"), f.Entry("Airway")});
         }},
        {"hide Empty",
         [](CommandFixture& f) { f.commands->Hide(std::vector<ISelectionNode*>{f.Entry("Empty")}); }},
        {"hide others Liver",
         [](CommandFixture& f) { f.commands->HideOthers(std::vector<ISelectionNode*>{f.Entry("Liver")}); }},
        {"show all", [](CommandFixture& f) { f.commands->ShowAll(); }},
        {"reset", [](CommandFixture& f) { f.commands->ResetVisibility(); }},
        // A check box of the list: a folder or an entry set directly.
        {"uncheck Abdomen", [](CommandFixture& f) { f.abdomen->SetVisible(false); }},
        {"check Airway", [](CommandFixture& f) { f.Entry("Airway")->SetVisible(true); }},
        // A visibility set reaches every named node, Skin and Bone too, which no entry command does.
        {"load set Bone Skin Heart",
         [](CommandFixture& f) {
             std::istringstream in(std::string(kVisibilitySetHeader) + "\r\nBone\r\nSkin\r\nHeart\r\n");
             // An empty reason means the load succeeded. The assertion returns only from this
             // lambda.
             ASSERT_EQ(LoadVisibilitySet(f.scene, in).file.reason, "");
         }},
    };
    return actions;
}

struct Move {
    const char* action;
    // Every visible render node afterwards.
    Names visible;
};

struct SequenceCase {
    const char* what;
    std::vector<Move> moves;
};

// At start: Gall, Heart, Liver, Lung and Skin shown; Spleen and Bone hidden.
const SequenceCase kSequences[] = {
    {"one hide", {{"hide Thorax", {"Gall", "Liver", "Skin"}}}},
    {"hide others then show all then reset",
     {{"hide others Liver", {"Gall", "Liver", "Skin"}},
      {"show all", {"Gall", "Heart", "Liver", "Lung", "Skin", "Spleen"}},
      {"reset", {"Gall", "Heart", "Liver", "Lung", "Skin"}}}},
    {"actions that change nothing leave no step",
     {{"hide Empty", {"Gall", "Heart", "Liver", "Lung", "Skin"}},
      {"reset", {"Gall", "Heart", "Liver", "Lung", "Skin"}},
      {"hide Thorax", {"Gall", "Liver", "Skin"}},
      {"hide Thorax", {"Gall", "Liver", "Skin"}}}},
    {"entries sharing a node",
     {{"check Airway", {"Gall", "Heart", "Liver", "Lung", "Skin", "Spleen"}},
      {"hide Heart and Airway", {"Gall", "Liver", "Skin"}},
      {"hide others Liver", {"Gall", "Liver", "Skin"}}}},
    {"a set load is one step, however many nodes it touched",
     {{"uncheck Abdomen", {"Heart", "Lung", "Skin"}},
      {"load set Bone Skin Heart", {"Bone", "Heart", "Skin"}},
      {"show all", {"Bone", "Gall", "Heart", "Liver", "Lung", "Skin", "Spleen"}},
      {"hide others Liver", {"Bone", "Gall", "Liver", "Skin"}}}},
    {"reset is undoable and reaches nodes no entry reaches",
     {{"load set Bone Skin Heart", {"Bone", "Heart", "Skin"}},
      {"reset", {"Gall", "Heart", "Liver", "Lung", "Skin"}},
      {"reset", {"Gall", "Heart", "Liver", "Lung", "Skin"}}}},
};

TEST(VisibilityUndo, ActionSequencesUndoAndRedoToTheirFlags) {
    for (const SequenceCase& c : kSequences) {
        SCOPED_TRACE(c.what);
        CommandFixture f;
        QUndoStack history;
        // The states the steps lead through, the start first.
        std::vector<Names> states = {f.Visible()};
        for (const Move& move : c.moves) {
            SCOPED_TRACE(move.action);
            // The action runs inside the recorder, which compares the nodes' state before and
            // after it.
            std::optional<VisibilityStep> step =
                RecordVisibilityStep(f.commands->Nodes(), [&] { Actions().at(move.action)(f); });
            EXPECT_EQ(f.Visible(), move.visible);
            // A step is expected exactly when the visible nodes differ from the last recorded
            // state. In "actions that change nothing leave no step", the hide Empty, the reset and
            // the second hide Thorax all match the previous state, so only the first hide Thorax
            // is pushed and the history holds 1 step.
            EXPECT_EQ(step.has_value(), move.visible != states.back());
            if (step) {
                Push(history, move.action, std::move(*step));
                states.push_back(move.visible);
            }
            // Pushing must not change the flags again, since the command's redo on push does
            // nothing.
            EXPECT_EQ(f.Visible(), move.visible);
        }
        // Each state after the start came from exactly one pushed step.
        EXPECT_EQ(static_cast<std::size_t>(history.count()), states.size() - 1);
        // Walks back from the last state to index 0; after undoing step i, the visible nodes must
        // equal states[i - 1].
        for (std::size_t i = states.size() - 1; i > 0; --i) {
            ASSERT_TRUE(Undo(history));
            EXPECT_EQ(f.Visible(), states[i - 1]) << "after undoing step " << i;
        }
        EXPECT_FALSE(Undo(history));
        // Compares the fixture's whole captured state, not just the visible names, with the state
        // it started in.
        EXPECT_EQ(f.commands->Capture(), f.commands->StartState());
        // Redoes forward; after redoing step i, the visible nodes must equal states[i].
        for (std::size_t i = 1; i < states.size(); ++i) {
            ASSERT_TRUE(Redo(history));
            EXPECT_EQ(f.Visible(), states[i]) << "after redoing step " << i;
        }
        EXPECT_FALSE(Redo(history));
    }
}

TEST(VisibilityUndo, AnActionAfterUndoDropsTheRedo) {
    CommandFixture f;
    QUndoStack history;
    const auto run = [&](const char* action) {
        if (auto step = RecordVisibilityStep(f.commands->Nodes(), [&] { Actions().at(action)(f); }))
            Push(history, action, std::move(*step));
    };
    run("hide Thorax");
    run("show all");
    // Undoes "show all", leaving only hide Thorax applied.
    ASSERT_TRUE(Undo(history));
    EXPECT_EQ(f.Visible(), (Names{"Gall", "Liver", "Skin"}));
    // A new step pushed after an undo discards the undone "show all".
    run("load set Bone Skin Heart");
    EXPECT_EQ(f.Visible(), (Names{"Bone", "Heart", "Skin"}));
    EXPECT_FALSE(Redo(history));
    // The two steps left are hide Thorax and the set load.
    EXPECT_EQ(history.count(), 2);
    ASSERT_TRUE(Undo(history));
    EXPECT_EQ(f.Visible(), (Names{"Gall", "Liver", "Skin"}));
    ASSERT_TRUE(Undo(history));
    EXPECT_EQ(f.Visible(), (Names{"Gall", "Heart", "Liver", "Lung", "Skin"}));
    EXPECT_FALSE(Undo(history));
}

} // namespace
} // namespace torsanel
