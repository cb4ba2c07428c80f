/*
 * Tests StructureSelection, the ordered selection of entries and folders. The tests cover the
 * order of clicks, which item is last, how repeats and null are treated, how selecting lights up
 * the scene nodes each selected item holds, and which items a context menu acts on.
 */
#include "support/CommandFixture.h"

#include "commands/StructureSelection.h"

#include <gtest/gtest.h>

namespace torsanel {
namespace {

using test::CommandFixture;
using Names = std::vector<std::string>;

// Names of the fixture's nodes that are highlighted now, in the order f.nodes yields them; the
// expected lists below are written in that order.
Names Highlighted(const CommandFixture& f) {
    Names names;
    for (const auto& [name, node] : f.nodes) {
        if (node->IsHighlighted())
            names.push_back(name);
    }
    return names;
}

// Names of the selected items in the selection's own order, which is the order these tests check.
Names Selected(const StructureSelection& selection) {
    Names names;
    for (const ISelectionNode* node : selection.Nodes())
        names.push_back(node->GetName());
    return names;
}

TEST(StructureSelection, ClicksKeepTheOrderAndTheLast) {
    CommandFixture f;
    StructureSelection selection;
    selection.SelectOnly(f.Entry("Heart"));
    selection.Toggle(f.Entry("Liver"));
    selection.Toggle(f.Entry("Airway"));
    EXPECT_EQ(Selected(selection), (Names{"Heart", "Liver", "Airway"}));
    EXPECT_EQ(selection.Last(), f.Entry("Airway"));

    // Taking the last out makes the one before it the last.
    selection.Toggle(f.Entry("Airway"));
    EXPECT_EQ(selection.Last(), f.Entry("Liver"));
    // Taken out and added again, it becomes the last.
    selection.Toggle(f.Entry("Heart"));
    selection.Toggle(f.Entry("Heart"));
    EXPECT_EQ(Selected(selection), (Names{"Liver", "Heart"}));
    // A null toggle is ignored: the count stays at the two left after Heart was taken out and
    // added again.
    selection.Toggle(nullptr);
    EXPECT_EQ(selection.Count(), 2u);

    selection.SelectOnly(f.Entry("Gall bladder"));
    EXPECT_EQ(Selected(selection), Names{"Gall bladder"});
    selection.Clear();
    EXPECT_TRUE(selection.Empty());
    EXPECT_EQ(selection.Last(), nullptr);
}

TEST(StructureSelection, ARangeCountsEachStructureOnceWithTheClickedOneLast) {
    CommandFixture f;
    StructureSelection selection;
    // The null is dropped and the repeated Heart keeps only its later place, so Liver comes before
    // it and Thorax, the last one given, ends the list.
    selection.Set({f.Entry("Heart"), nullptr, f.Entry("Liver"), f.Entry("Heart"), f.Entry("Thorax")});
    EXPECT_EQ(Selected(selection), (Names{"Liver", "Heart", "Thorax"}));
    EXPECT_TRUE(selection.Contains(f.Entry("Heart")));
    EXPECT_FALSE(selection.Contains(f.Entry("Airway")));
    EXPECT_FALSE(selection.Contains(nullptr));
}

TEST(StructureSelection, HighlightFollowsTheSelectionAcrossSharedNodes) {
    CommandFixture f;
    StructureSelection selection;
    selection.SelectOnly(f.Entry("Thorax"));
    EXPECT_EQ(Highlighted(f), (Names{"Heart", "Lung"}));
    // Airway holds Lung and Spleen, so Spleen joins; Lung, already lit through Thorax, is listed
    // once.
    selection.Toggle(f.Entry("Airway"));
    EXPECT_EQ(Highlighted(f), (Names{"Heart", "Lung", "Spleen"}));
    // Lung is still Airway's: it stays highlighted.
    selection.Toggle(f.Entry("Thorax"));
    EXPECT_EQ(Highlighted(f), (Names{"Lung", "Spleen"}));
    // A folder selects everything under it.
    selection.SelectOnly(f.abdomen);
    EXPECT_EQ(Highlighted(f), (Names{"Gall", "Liver"}));
    // Gall bladder holds Gall, which the selected Abdomen already covers, so adding it lights
    // nothing new.
    selection.Toggle(f.Entry("Gall bladder"));
    EXPECT_EQ(Highlighted(f), (Names{"Gall", "Liver"}));
    selection.Clear();
    EXPECT_EQ(Highlighted(f), Names{});
}

TEST(StructureSelection, ContextMenuTargets) {
    CommandFixture f;
    StructureSelection selection;
    selection.Set({f.Entry("Heart"), f.Entry("Liver")});
    const std::vector<ISelectionNode*> both = {f.Entry("Heart"), f.Entry("Liver")};
    // A right click on a selected item acts on the whole selection, as does a click on no item; an
    // unselected item is acted on alone.
    EXPECT_EQ(selection.TargetsFor(f.Entry("Liver")), both);
    EXPECT_EQ(selection.TargetsFor(nullptr), both);
    EXPECT_EQ(selection.TargetsFor(f.Entry("Airway")), std::vector<ISelectionNode*>{f.Entry("Airway")});
    selection.Clear();
    EXPECT_TRUE(selection.TargetsFor(nullptr).empty());
}

} // namespace
} // namespace torsanel
