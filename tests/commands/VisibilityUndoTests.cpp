/*
 * Checks that each user action that changes visibility becomes at most one undo step, and that
 * undoing and redoing the steps gives back the exact visible set of each state.
 * RecordVisibilityStep runs an action over the commands' nodes and yields a step only when the
 * visible set changed. History keeps the steps as an undo stack does, and a table of sequences
 * names actions from Actions() with the visible render nodes each must leave. The last two tests
 * check RenderNodeList and VisibilitySnapshot directly.
 */
#include "CommandFixture.h"

#include "commands/StructureCommands.h"
#include "commands/VisibilityStep.h"
#include "scene/CollectionSceneNode.h"
#include "selection/VisibilitySet.h"
#include "support/TestModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <sstream>

namespace torsanel {
namespace {

using test::CommandFixture;
using Names = std::vector<std::string>;

// The undo stack as the application's QUndoStack keeps it: a push runs the step's redo (a no-op here,
// the action has already run), and a push after undos drops what could have been redone.
class History {
  public:
    // Steps at or past index_ are ones that were undone; resizing to index_ drops them before the
    // new step is added, and then the new step's Redo runs as a push runs it.
    void Push(VisibilityStep step) {
        steps_.resize(index_);
        steps_.push_back(std::move(step));
        steps_.back().Redo();
        ++index_;
    }
    // index_ counts the steps in effect: undo steps back over the newest of them, and redo
    // reapplies the next one.
    bool Undo() {
        if (index_ == 0)
            return false;
        steps_[--index_].Undo();
        return true;
    }
    bool Redo() {
        if (index_ == steps_.size())
            return false;
        steps_[index_++].Redo();
        return true;
    }
    std::size_t Count() const { return steps_.size(); }

  private:
    std::vector<VisibilityStep> steps_;
    // Number of steps applied, from 0 to steps_.size().
    std::size_t index_ = 0;
};

// What a user does that changes visibility, each run the way its pane runs it.
const std::map<std::string, std::function<void(CommandFixture&)>>& Actions() {
    // Built once on first call; each action is looked up by the name the sequences give it.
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
             // A visibility set file: the header line, then one node name per line, with CRLF line
             // ends.
             std::istringstream in(std::string(kVisibilitySetHeader) + "\r\nBone\r\nSkin\r\nHeart\r\n");
             // An empty reason means the set loaded; on failure the assertion ends this lambda and
             // the test records the failure.
             ASSERT_EQ(LoadVisibilitySet(f.scene, in).file.reason, "");
         }},
    };
    return actions;
}

// One action of a sequence and the visible render nodes it must leave, in the order f.Visible()
// gives them.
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
        History history;
        // The states the steps lead through, the start first.
        std::vector<Names> states = {f.Visible()};
        for (const Move& move : c.moves) {
            SCOPED_TRACE(move.action);
            // The action runs inside the recording; the step, when there is one, undoes and redoes
            // what the action changed.
            std::optional<VisibilityStep> step =
                RecordVisibilityStep(f.commands->Nodes(), [&] { Actions().at(move.action)(f); });
            EXPECT_EQ(f.Visible(), move.visible);
            // A step exists exactly when the visible set moved. In "entries sharing a node", hide
            // others Liver leaves Gall, Liver and Skin just as hide Heart and Airway did, so it
            // yields no step.
            EXPECT_EQ(step.has_value(), move.visible != states.back());
            if (step) {
                history.Push(std::move(*step));
                states.push_back(move.visible);
            }
            // Pushing runs the step's Redo; the flags must stay as they are, since the action
            // already set them.
            EXPECT_EQ(f.Visible(), move.visible);
        }
        // Only moves that changed something were pushed, so there is one step for each state after
        // the start.
        EXPECT_EQ(history.Count(), states.size() - 1);
        for (std::size_t i = states.size() - 1; i > 0; --i) {
            ASSERT_TRUE(history.Undo());
            EXPECT_EQ(f.Visible(), states[i - 1]) << "after undoing step " << i;
        }
        EXPECT_FALSE(history.Undo());
        // Once every step is undone, the commands' capture equals the state they started in, not
        // only the same visible names.
        EXPECT_EQ(f.commands->Capture(), f.commands->StartState());
        for (std::size_t i = 1; i < states.size(); ++i) {
            ASSERT_TRUE(history.Redo());
            EXPECT_EQ(f.Visible(), states[i]) << "after redoing step " << i;
        }
        // Past the newest step, redo has nothing to do and reports false.
        EXPECT_FALSE(history.Redo());
    }
}

TEST(VisibilityUndo, AnActionAfterUndoDropsTheRedo) {
    CommandFixture f;
    History history;
    const auto run = [&](const char* action) {
        if (auto step = RecordVisibilityStep(f.commands->Nodes(), [&] { Actions().at(action)(f); }))
            history.Push(std::move(*step));
    };
    run("hide Thorax");
    run("show all");
    ASSERT_TRUE(history.Undo());
    // Undo took back show all, leaving the state after hide Thorax.
    EXPECT_EQ(f.Visible(), (Names{"Gall", "Liver", "Skin"}));
    run("load set Bone Skin Heart");
    EXPECT_EQ(f.Visible(), (Names{"Bone", "Heart", "Skin"}));
    // Pushing the set load after an undo dropped show all, so nothing is left to redo and two
    // steps remain.
    EXPECT_FALSE(history.Redo());
    EXPECT_EQ(history.Count(), 2u);
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(f.Visible(), (Names{"Gall", "Liver", "Skin"}));
    ASSERT_TRUE(history.Undo());
    // Back to the start state, where only Spleen and Bone are hidden.
    EXPECT_EQ(f.Visible(), (Names{"Gall", "Heart", "Liver", "Lung", "Skin"}));
    EXPECT_FALSE(history.Undo());
}

TEST(VisibilitySnapshot, EveryRenderNodeOnceWithWhatChanged) {
    test::TestModel model;
    // A collection member is drawn but is no child: the walk must still find it.
    auto* collection = new CollectionSceneNode(&model.root);
    auto member = std::make_unique<RenderSceneNode>(nullptr, "Member", nullptr, model.cube);
    RenderSceneNode* memberNode = member.get();
    collection->AddMember(std::move(member));
    const RenderNodeList list(model.root);
    // Heart, Lung, Liver, Gall, Spleen, Bone, the unnamed Skin in the definitions, and the member.
    EXPECT_EQ(list.size(), model.nodes.size() + 1);

    const VisibilitySnapshot before = VisibilitySnapshot::Capture(list);
    EXPECT_EQ(before, VisibilitySnapshot::Capture(list));
    EXPECT_TRUE(before.ChangedNodes(before).empty());
    model["Skin"].visible = false;
    memberNode->visible = false;
    model["Heart"].visible = false;
    const VisibilitySnapshot after = VisibilitySnapshot::Capture(list);
    EXPECT_NE(before, after);
    // The flipped flags are Skin, the member and Heart; both lists are sorted because the order
    // ChangedNodes returns is not relied on.
    std::vector<RenderSceneNode*> changed = after.ChangedNodes(before);
    std::sort(changed.begin(), changed.end());
    std::vector<RenderSceneNode*> expected = {&model["Skin"], memberNode, &model["Heart"]};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(changed, expected);

    before.Restore();
    EXPECT_TRUE(model["Skin"].visible && memberNode->visible && model["Heart"].visible);
    // Restoring the later snapshot puts all three back to hidden.
    after.Restore();
    EXPECT_FALSE(model["Skin"].visible || memberNode->visible || model["Heart"].visible);
}

TEST(VisibilitySnapshot, SnapshotsOfOtherListsNeverMatch) {
    test::TestModel model;
    const RenderNodeList first(model.root);
    const RenderNodeList second(model.root);
    const VisibilitySnapshot a = VisibilitySnapshot::Capture(first);
    const VisibilitySnapshot b = VisibilitySnapshot::Capture(second);
    EXPECT_NE(a, b);
    // Each node counts as changed against a snapshot taken from another list, even one over the
    // same root.
    EXPECT_EQ(a.ChangedNodes(b).size(), first.size());
    // An empty snapshot restores nothing.
    model["Heart"].visible = false;
    VisibilitySnapshot().Restore();
    EXPECT_FALSE(model["Heart"].visible);
    EXPECT_EQ(VisibilitySnapshot(), VisibilitySnapshot());
    EXPECT_NE(VisibilitySnapshot(), a);
}

} // namespace
} // namespace torsanel
