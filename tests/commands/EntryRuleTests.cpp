#include "CommandFixture.h"

#include "commands/EntryRule.h"

#include <gtest/gtest.h>

namespace torsanel {
namespace {

using test::CommandFixture;

struct EntryCase {
    const char* node;
    const char* entry; // null: none
    const char* why;
};

const EntryCase kEntryCases[] = {
    {"Heart", "Heart", "one node beats Thorax's two"},
    {"Lung", "Thorax", "a tie of two nodes: the first in tree order"},
    {"Gall", "Gall bladder", "fewer nodes than Liver, though Liver stands in two folders"},
    {"Liver", "Liver", "one entry met in two folders"},
    {"Spleen", "Airway", "Loose has fewer nodes but is not placed"},
    {"Bone", nullptr, "bound only to an entry that is not placed"},
    {"Skin", nullptr, "bound to no entry"},
};

TEST(EntryRule, TheMostSpecificPlacedEntry) {
    CommandFixture f;
    for (const EntryCase& c : kEntryCases) {
        SCOPED_TRACE(c.why);
        SceneSelectionNode* expected = c.entry ? f.Entry(c.entry) : nullptr;
        EXPECT_EQ(FindEntry(f.root, &f[c.node]), expected) << c.node;
        EXPECT_EQ(EntryNameFor(f.root, &f[c.node]), c.entry ? c.entry : "") << c.node;
    }
    EXPECT_EQ(FindEntry(f.root, nullptr), nullptr);
    EXPECT_EQ(EntryNameFor(f.root, nullptr), "");
    // A node that is not a render node of the tree at all.
    EXPECT_EQ(FindEntry(f.root, &f.scene), nullptr);
}

TEST(EntryRule, NamesComeBackAsTheBytesTheyAre) {
    CommandFixture f;
    // Not UTF-8: the panes decide how to show it, the rule hands on the bytes.
    const std::string latin1 = "Gall \xe9tage";
    SceneSelectionNode* entry = f.root.AddEntry(latin1);
    entry->sceneNodes = {&f["Skin"]};
    f.abdomen->children.push_back(entry);
    EXPECT_EQ(EntryNameFor(f.root, &f["Skin"]), latin1);
}

} // namespace
} // namespace torsanel
