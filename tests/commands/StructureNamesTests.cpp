// Structures by name, as view files name them: which entries count as shown, and names resolved back
// to entries and folders, also for names the model lacks, names given twice and names not in UTF-8.
#include "support/CommandFixture.h"

#include "commands/StructureNames.h"
#include "viewfile/ViewFileName.h"

#include <gtest/gtest.h>

namespace torsanel {
namespace {

using test::CommandFixture;
using Names = std::vector<std::string>;

TEST(StructureNames, AnEntryCountsAsShownWhenAllItsStructuresAre) {
    CommandFixture f;
    // At start Spleen and Bone are hidden: Airway and Loose hold Spleen, Frame holds Bone; Empty holds
    // nothing and so is never shown.
    EXPECT_EQ(ShownEntryNames(f.root), (Names{"Heart", "Thorax", "Liver", "Gall bladder"}));
    f.ShowOnly({"Gall", "Lung"});
    EXPECT_EQ(ShownEntryNames(f.root), (Names{"Gall bladder"}));

    // Showing the names again gives back every node they held: what a saved view restores.
    f.ShowOnly({"Heart", "Lung", "Gall", "Skin"});
    const Names shown = ShownEntryNames(f.root);
    f.ShowOnly({"Skin"});
    for (ISelectionNode* node : ResolveNames(f.root, shown, false).nodes)
        node->SetVisible(true);
    EXPECT_EQ(f.Visible(), (Names{"Gall", "Heart", "Lung", "Skin"}));
}

TEST(StructureNames, NamesResolveToEveryEntryThatHasThemAndTheRestAreToldOnce) {
    CommandFixture f;
    // A second entry of an existing name.
    SceneSelectionNode* otherHeart = f.root.AddEntry("Heart");
    struct Case {
        const char* what;
        Names names;
        bool folders;
        std::vector<ISelectionNode*> nodes;
        Names unknown;
    };
    const Case cases[] = {
        {"in the order given",
         {"Liver", "Heart"},
         false,
         {f.Entry("Liver"), f.Entry("Heart"), otherHeart},
         {}},
        {"unplaced entries count", {"Loose"}, false, {f.Entry("Loose")}, {}},
        {"unknown ones once",
         {"Wing", "Heart", "Wing", "tail"},
         false,
         {f.Entry("Heart"), otherHeart},
         {"Wing", "tail"}},
        {"case and spaces matter", {"heart", "Gall  bladder"}, false, {}, {"heart", "Gall  bladder"}},
        {"folders only when asked", {"Chest"}, false, {}, {"Chest"}},
        {"folders", {"Chest", "Organs", "Digestive"}, true, {f.chest, f.organs, f.systems->children[0]}, {}},
        {"nothing", {}, true, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ResolvedNames resolved = ResolveNames(f.root, c.names, c.folders);
        EXPECT_EQ(resolved.nodes, c.nodes);
        EXPECT_EQ(resolved.unknown, c.unknown);
    }
    EXPECT_EQ(NamesOf(std::vector<ISelectionNode*>{f.Entry("Liver"), f.chest}), (Names{"Liver", "Chest"}));
}

TEST(StructureNames, ANameThatIsNotUtf8IsWrittenAndFoundAsTheListShowsIt) {
    CommandFixture f;
    // "Crâne" in Latin-1, as old node lists hold it.
    SceneSelectionNode* skull = f.root.AddEntry("Cr\xE2ne");
    skull->sceneNodes.push_back(&f["Bone"]);
    f["Bone"].visible = true;
    const Names shown = ShownEntryNames(f.root);
    ASSERT_EQ(shown.back(), "Cr\u00E2ne");
    EXPECT_TRUE(IsUtf8(shown.back()));
    EXPECT_EQ(ResolveNames(f.root, {"Cr\u00E2ne"}, false).nodes, std::vector<ISelectionNode*>{skull});
    EXPECT_EQ(NamesOf(std::vector<ISelectionNode*>{skull}), (Names{"Cr\u00E2ne"}));
}

} // namespace
} // namespace torsanel
