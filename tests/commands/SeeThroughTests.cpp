// See-through, the state between shown and hidden: the commands over the selection tree, the state
// the list shows, undo, and visibility sets, which know only shown and hidden.
#include "support/CommandFixture.h"

#include "commands/SeeThrough.h"
#include "commands/StructureCommands.h"
#include "commands/StructureLabels.h"
#include "commands/VisibilityStep.h"
#include "scene/RenderContext.h"
#include "selection/VisibilitySet.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace torsanel {
namespace {

using test::CommandFixture;
using test::Targets;
using Names = std::vector<std::string>;

// The render nodes with the see-through flag, in byte order.
Names SeeThrough(const CommandFixture& f) {
    Names names;
    for (const auto& [name, node] : f.nodes) {
        if (node->seeThrough)
            names.push_back(name);
    }
    return names;
}

void MakeSeeThrough(const CommandFixture& f, const Names& names) {
    for (const std::string& name : names)
        f[name].seeThrough = true;
}

struct SeeThroughCase {
    const char* what;
    Names shownBefore;
    Names seeThroughBefore;
    StructureCommand command;
    Names targets;
    Names shownAfter;
    Names seeThroughAfter;
};

// At start Gall, Heart, Liver, Lung and Skin are shown; Spleen and Bone hidden. Skin is bound to no
// entry, Bone only to an entry that is not placed.
const SeeThroughCase kCases[] = {
    {"see-through on one entry",
     {"Gall", "Heart", "Liver", "Lung"},
     {},
     StructureCommand::SeeThrough,
     {"Liver"},
     {"Gall", "Heart", "Liver", "Lung"},
     {"Gall", "Liver"}},
    {"again turns it solid",
     {"Gall", "Heart", "Liver", "Lung"},
     {"Gall", "Liver"},
     StructureCommand::SeeThrough,
     {"Liver"},
     {"Gall", "Heart", "Liver", "Lung"},
     {}},
    {"partly see-through targets all become see-through",
     {"Heart", "Lung"},
     {"Heart"},
     StructureCommand::SeeThrough,
     {"Thorax"},
     {"Heart", "Lung"},
     {"Heart", "Lung"}},
    {"a hidden part does not count toward the toggle but is set too",
     {"Heart", "Lung"},
     {"Heart", "Lung"},
     StructureCommand::SeeThrough,
     {"Airway"},
     {"Heart", "Lung"},
     {"Heart"}},
    {"targets with nothing shown change nothing",
     {"Heart"},
     {},
     StructureCommand::SeeThrough,
     {"Gall bladder"},
     {"Heart"},
     {}},
    {"an empty entry changes nothing", {"Heart"}, {}, StructureCommand::SeeThrough, {"Empty"}, {"Heart"}, {}},
    {"fade others fades every other shown placed structure",
     {"Gall", "Heart", "Liver", "Lung", "Skin"},
     {},
     StructureCommand::FadeOthers,
     {"Heart"},
     {"Gall", "Heart", "Liver", "Lung", "Skin"},
     {"Gall", "Liver", "Lung"}},
    {"fade others shows the targets solid and leaves hidden ones alone",
     {"Heart", "Lung"},
     {"Gall", "Heart"},
     StructureCommand::FadeOthers,
     {"Gall bladder"},
     {"Gall", "Heart", "Lung"},
     {"Heart", "Lung"}},
    {"a node shared with a target stays solid",
     {"Heart", "Lung", "Spleen"},
     {},
     StructureCommand::FadeOthers,
     {"Airway"},
     {"Heart", "Lung", "Spleen"},
     {"Heart"}},
    {"fade others of nothing changes nothing",
     {"Heart", "Lung"},
     {},
     StructureCommand::FadeOthers,
     {},
     {"Heart", "Lung"},
     {}},
    {"show all makes every placed structure shown and solid",
     {"Heart"},
     {"Heart", "Lung", "Skin"},
     StructureCommand::ShowAll,
     {},
     {"Gall", "Heart", "Liver", "Lung", "Spleen"},
     {"Skin"}},
    {"hide keeps the flag for when it is shown again",
     {"Heart", "Lung"},
     {"Heart"},
     StructureCommand::Hide,
     {"Heart"},
     {"Lung"},
     {"Heart"}},
    {"reset makes every node solid as at start",
     {"Heart"},
     {"Heart", "Skin", "Bone"},
     StructureCommand::ResetVisibility,
     {},
     {"Gall", "Heart", "Liver", "Lung", "Skin"},
     {}},
};

TEST(SeeThrough, CommandsOverTargets) {
    for (const SeeThroughCase& c : kCases) {
        SCOPED_TRACE(c.what);
        CommandFixture f;
        f.ShowOnly(c.shownBefore);
        MakeSeeThrough(f, c.seeThroughBefore);
        EXPECT_TRUE(f.commands->Run(c.command, Targets(f, c.targets)));
        EXPECT_EQ(f.Visible(), c.shownAfter);
        EXPECT_EQ(SeeThrough(f), c.seeThroughAfter);
    }
}

TEST(SeeThrough, SetOutrightAndTheStateTheListShows) {
    CommandFixture f;
    f.ShowOnly({"Heart", "Lung", "Liver", "Gall"});
    SetSeeThrough(Targets(f, {"Heart", "Gall bladder"}), true);
    EXPECT_EQ(SeeThrough(f), (Names{"Gall", "Heart"}));

    struct StateCase {
        ISelectionNode* node;
        NodeState state;
    };
    const StateCase states[] = {
        {f.Entry("Heart"), NodeState::On},
        {f.Entry("Thorax"), NodeState::Mixed},
        {f.Entry("Liver"), NodeState::Mixed},
        {f.Entry("Gall bladder"), NodeState::On},
        // Only shown parts count: Spleen is hidden, Lung solid.
        {f.Entry("Airway"), NodeState::Off},
        {f.Entry("Empty"), NodeState::Empty},
        {f.chest, NodeState::Mixed},
        {f.organs, NodeState::Mixed},
    };
    for (const StateCase& s : states) {
        SCOPED_TRACE(s.node->GetName());
        EXPECT_EQ(GetSeeThroughState(*s.node), s.state);
    }
    // Nothing shown: nothing to dim.
    f["Heart"].visible = false;
    EXPECT_EQ(GetSeeThroughState(*f.Entry("Heart")), NodeState::Empty);

    SetSeeThrough(Targets(f, {"Thorax"}), false);
    EXPECT_EQ(SeeThrough(f), (Names{"Gall"}));
}

TEST(SeeThrough, UndoStepsBringTheFlagBack) {
    CommandFixture f;
    const VisibilitySnapshot start = f.commands->Capture();
    std::optional<VisibilityStep> fade =
        RecordVisibilityStep(f.commands->Nodes(), [&] { f.commands->FadeOthers(Targets(f, {"Heart"})); });
    ASSERT_TRUE(fade.has_value());
    const Names faded = SeeThrough(f);
    EXPECT_EQ(faded, (Names{"Gall", "Liver", "Lung"}));
    // A change of the flag alone is a step, though every node stays shown.
    std::optional<VisibilityStep> toggle = RecordVisibilityStep(
        f.commands->Nodes(), [&] { f.commands->ToggleSeeThrough(Targets(f, {"Liver"})); });
    ASSERT_TRUE(toggle.has_value());
    EXPECT_EQ(SeeThrough(f), (Names{"Lung"}));
    EXPECT_FALSE(RecordVisibilityStep(f.commands->Nodes(), [&] {
                     f.commands->ToggleSeeThrough(Targets(f, {"Empty"}));
                 }).has_value());

    toggle->Undo();
    EXPECT_EQ(SeeThrough(f), faded);
    fade->Undo();
    EXPECT_EQ(SeeThrough(f), Names{});
    EXPECT_EQ(f.commands->Capture(), start);
    fade->Redo();
    toggle->Redo();
    EXPECT_EQ(SeeThrough(f), (Names{"Lung"}));
    EXPECT_EQ(f.Visible(), (Names{"Gall", "Heart", "Liver", "Lung", "Skin"}));
}

TEST(SeeThrough, AVisibilitySetListsSeeThroughStructuresAsShown) {
    CommandFixture f;
    f.commands->FadeOthers(Targets(f, {"Heart"}));
    const test::TempDir dir;
    const std::string path = dir.File("faded.tnvs");
    ASSERT_EQ(SaveVisibilitySet(f.scene, path).Message(), "");
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Exactly the format every reader knows: the header and the shown structures, see-through or not.
    EXPECT_EQ(text.str(),
              std::string(kVisibilitySetHeader) + "\r\nGall\r\nHeart\r\nLiver\r\nLung\r\nSkin\r\n");
}

// See-through structures and labels by name, as a view file holds them: names come back as the file
// writes them (UTF-8), so that a saved view finds its structures again, also when the model's names
// are Latin-1 bytes; setting by name makes exactly the named ones so and counts what the model lacks.
TEST(SeeThrough, AndLabelsByTheNamesAViewFileHolds) {
    CommandFixture f;
    // "Glände" in Latin-1: not UTF-8, written to a view file as its Latin-1 reading.
    SceneSelectionNode* latin = f.root.AddEntry("Gl\xE4nde");
    latin->sceneNodes.push_back(&f["Spleen"]);
    f["Spleen"].visible = true;
    const std::string utf8 = "Gl\xC3\xA4nde";

    EXPECT_EQ(SetSeeThroughNames(f.root, {utf8, "Heart", "Nowhere", "Nowhere"}), 1);
    EXPECT_EQ(SeeThrough(f), (Names{"Heart", "Spleen"}));
    // "Loose" {Spleen} is wholly see-through too, "Airway" {Lung, Spleen} is not; the entries come in
    // the node list's order.
    EXPECT_EQ(SeeThroughNames(f.root), (Names{"Heart", "Loose", utf8}));
    // Exactly the named ones: the others solid again.
    EXPECT_EQ(SetSeeThroughNames(f.root, {"Gall bladder"}), 0);
    EXPECT_EQ(SeeThrough(f), (Names{"Gall"}));
    EXPECT_EQ(SeeThroughNames(f.root), (Names{"Gall bladder"}));
    EXPECT_EQ(SetSeeThroughNames(f.root, {}), 0);
    EXPECT_TRUE(SeeThroughNames(f.root).empty());

    RenderContext query(Identity(), ModeDraw);
    StructureLabels labels;
    EXPECT_EQ(SetLabelNames(labels, f.root, {utf8, "Heart", "Nowhere"}, query), 1);
    EXPECT_EQ(LabelNames(labels), (Names{utf8, "Heart"}));
    EXPECT_EQ(SetLabelNames(labels, f.root, {"Heart"}, query), 0);
    EXPECT_EQ(LabelNames(labels), (Names{"Heart"})) << "exactly the named ones";
}

} // namespace
} // namespace torsanel
