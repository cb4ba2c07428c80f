/*
 * Tests the visibility commands over the shared CommandFixture. Each table case builds a fresh
 * fixture, shows only the listed render nodes, runs one command on targets named by entry, and
 * compares the shown nodes afterwards in name order. Run reports true for the visibility commands
 * in the table, and false with nothing changed for framing, selection and label commands. A second
 * table checks the box FramingBox returns, using each node's known x span. Reset Visibility
 * returns to the state captured when the fixture made its commands, whatever changed since.
 */
#include "support/CommandFixture.h"

#include "commands/StructureCommands.h"
#include "scene/RenderContext.h"

#include <gtest/gtest.h>

#include <functional>

namespace torsanel {
namespace {

using test::CommandFixture;
using test::Targets;
using Names = std::vector<std::string>;

// One row of the table: a command, its targets by entry name, and the render nodes shown before
// and after.
struct CommandCase {
    const char* what;
    // The render nodes shown before the command; the rest hidden.
    Names before;
    StructureCommand command;
    // Entry names turned into selection nodes by Targets; an empty list runs the command with no
    // targets.
    Names targets;
    Names after;
};

// Skin is bound to no entry and Bone only to one that is not placed: no command over the tree
// reaches them, only Reset Visibility (which restores every node).
const CommandCase kCommandCases[] = {
    {"hide one entry",
     {"Heart", "Lung", "Liver", "Gall", "Skin"},
     StructureCommand::Hide,
     {"Thorax"},
     {"Gall", "Liver", "Skin"}},
    {"hide two entries sharing Lung",
     {"Heart", "Lung", "Spleen"},
     StructureCommand::Hide,
     {"Heart", "Airway"},
     {}},
    {"hide an empty entry changes nothing", {"Heart"}, StructureCommand::Hide, {"Empty"}, {"Heart"}},
    {"hide nothing", {"Heart"}, StructureCommand::Hide, {}, {"Heart"}},
    {"hide others keeps the selection and what no placed entry reaches",
     {"Heart", "Lung", "Liver", "Gall", "Skin", "Bone"},
     StructureCommand::HideOthers,
     {"Liver"},
     {"Bone", "Gall", "Liver", "Skin"}},
    {"hide others shows a hidden selection",
     {"Heart"},
     StructureCommand::HideOthers,
     {"Gall bladder"},
     {"Gall"}},
    {"hide others of two sharing a node",
     {"Liver", "Gall"},
     StructureCommand::HideOthers,
     {"Thorax", "Airway"},
     {"Heart", "Lung", "Spleen"}},
    {"hide others of an empty entry hides every placed structure",
     {"Heart", "Skin"},
     StructureCommand::HideOthers,
     {"Empty"},
     {"Skin"}},
    {"hide others of nothing changes nothing",
     {"Heart", "Lung"},
     StructureCommand::HideOthers,
     {},
     {"Heart", "Lung"}},
    {"show all shows what started hidden but only placed structures",
     {},
     StructureCommand::ShowAll,
     {},
     {"Gall", "Heart", "Liver", "Lung", "Spleen"}},
    {"reset returns every node to the start",
     {"Bone", "Spleen"},
     StructureCommand::ResetVisibility,
     {},
     {"Gall", "Heart", "Liver", "Lung", "Skin"}},
};

TEST(StructureCommands, RunOverTargets) {
    for (const CommandCase& c : kCommandCases) {
        SCOPED_TRACE(c.what);
        // A fresh fixture per case, so no case sees the visibility left by an earlier one; its
        // start state is taken here.
        CommandFixture f;
        f.ShowOnly(c.before);
        const std::vector<ISelectionNode*> targets = Targets(f, c.targets);
        // True even where the command changes nothing, as with an empty entry or no targets.
        EXPECT_TRUE(f.commands->Run(c.command, targets));
        EXPECT_EQ(f.Visible(), c.after);
    }
}

TEST(StructureCommands, OtherCommandsAreTheCallers) {
    CommandFixture f;
    const Names before = f.Visible();
    const std::vector<ISelectionNode*> targets = Targets(f, {"Heart"});
    // None of these four changes visibility: Run reports false for each and leaves framing,
    // selecting and labelling to the caller.
    for (const StructureCommand id : {StructureCommand::FrameSelection, StructureCommand::SelectNone,
                                      StructureCommand::Label, StructureCommand::ClearLabels}) {
        EXPECT_FALSE(f.commands->Run(id, targets));
    }
    EXPECT_EQ(f.Visible(), before);
}

TEST(StructureCommands, TheStartStateIsTakenWhenMade) {
    CommandFixture f;
    EXPECT_EQ(f.Visible(), (Names{"Gall", "Heart", "Liver", "Lung", "Skin"}));
    // Changes after construction, two of them made by writing the flags directly rather than
    // through a command.
    f.commands->ShowAll();
    f["Skin"].visible = false;
    f["Bone"].visible = true;
    f.commands->ResetVisibility();
    EXPECT_EQ(f.Visible(), (Names{"Gall", "Heart", "Liver", "Lung", "Skin"}));
    // The snapshot after reset equals the one taken at construction, not one taken after the
    // changes above.
    EXPECT_EQ(f.commands->Capture(), f.commands->StartState());
}

struct FrameCase {
    const char* what;
    Names shown;
    Names targets;
    // The x range of the box; min above max for an empty box.
    float minX, maxX;
};

// Render node k spans x from 10k to 10k + 1 (Heart 0, Lung 10, Liver 20, Gall 30, Spleen 40, Bone 50,
// Skin 60).
const FrameCase kFrameCases[] = {
    {"one entry", {}, {"Liver"}, 20, 31},
    {"hidden parts of the targets count", {"Heart"}, {"Airway"}, 10, 41},
    {"several targets", {}, {"Heart", "Gall bladder"}, 0, 31},
    {"an empty entry has no box", {"Heart"}, {"Empty"}, 1, 0},
    {"without targets: the visible placed structures", {"Lung", "Liver", "Skin", "Bone"}, {}, 10, 21},
    {"without targets, a structure seen in part counts with its visible nodes",
     {"Lung", "Spleen"},
     {},
     10,
     41},
    {"nothing visible has no box", {"Skin"}, {}, 1, 0},
};

// For "several targets": Heart spans x 0 to 1 and Gall 30 to 31, so the box runs from 0 to 31.
TEST(StructureCommands, FramingBox) {
    for (const FrameCase& c : kFrameCases) {
        SCOPED_TRACE(c.what);
        CommandFixture f;
        f.ShowOnly(c.shown);
        RenderContext context(Identity(), ModeDraw);
        const BoundingBox box = f.commands->FramingBox(Targets(f, c.targets), context);
        // A row with min above max expects an empty box, and its x values are not compared.
        if (c.minX > c.maxX) {
            EXPECT_TRUE(IsEmpty(box));
            continue;
        }
        ASSERT_FALSE(IsEmpty(box));
        EXPECT_EQ(box.min.x, c.minX);
        EXPECT_EQ(box.max.x, c.maxX);
        // The y minimum and z maximum are expected to be 0 and 1 in every case; only x tells the
        // nodes apart.
        EXPECT_EQ(box.min.y, 0.0f);
        EXPECT_EQ(box.max.z, 1.0f);
    }
}

} // namespace
} // namespace torsanel
