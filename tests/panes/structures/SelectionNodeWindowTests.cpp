#include "SelectionUiFixture.h"

#include "commands/EntryRule.h"
#include "commands/StructureCommands.h"
#include "layout/BitmapButton.h"
#include "panes/NameText.h"

#include "selection/SceneSelectionNode.h"

#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace torsanel::test {
namespace {

using Lines = std::vector<std::string>;

// Folders in the order the file names them, an empty folder, an entry placed twice, one placed
// nowhere, one bound to nothing, one hidden at start, a Latin-1 name and a UTF-8 one. "Body" holds
// ten nodes, "Heart" and "Cardiac muscle" one each, all three bound to the heart.
const char* const kNodeList =
    "+Vessels\n"
    "\"Body\"\n+Systems\n"
    "- heart\n- lungL\n- lungR\n- femurL\n- femurR\n- kidneyL\n- kidneyR\n- liver\n- stomach\n- skull\n"
    "\"Heart\"\n+Organs\n- heart\n"
    "\"Cardiac muscle\"\n+Organs\n- heart\n"
    "\"Left lung\"\n+Organs.Lungs\n- lungL\n"
    "\"right lung\"\n+Organs.Lungs\n- lungR\n"
    "\"Femur\"\n+Skeleton.Legs\n+Skeleton\n- femurL\n- femurR\n"
    "\"Cr\xE2ne\"\n+Skeleton\n- skull\n"
    "\"\xC3\x89paule\"\n+Skeleton\n- shoulder\n"
    "\"Spleen\"\n- spleen\n"
    "\"Nothing bound\"\n+Organs\n"
    "\"kidneys\"\n+Organs\n- kidneyL\n- kidneyR\n*hideNodes\n";

// Case and accents do not count in the order.
const Lines kStartList = {
    "Body [Mixed]",      "Cardiac muscle [On]", "Cr\u00E2ne [On]", "\u00C9paule [On]",
    "Femur [On]",        "Heart [On]",          "kidneys [Off]",   "Left lung [On]",
    "Nothing bound [-]", "right lung [On]",     "Spleen [On]",
};

const Lines kStartTree = {
    "Vessels [-]",         "Systems [Mixed] bold",  "  Body [Mixed]",    "Organs [Mixed] bold",
    "  Heart [On]",        "  Cardiac muscle [On]", "  Lungs [On] bold", "    Left lung [On]",
    "    right lung [On]", "  Nothing bound [-]",   "  kidneys [Off]",   "Skeleton [On] bold",
    "  Legs [On] bold",    "    Femur [On]",        "  Femur [On]",      "  Cr\u00E2ne [On]",
    "  \u00C9paule [On]",
};

class SelectionNodeWindowTest : public testing::Test {
  protected:
    NamedNodes nodes{{"heart", "lungL", "lungR", "femurL", "femurR", "kidneyL", "kidneyR", "liver", "stomach",
                      "skull", "shoulder", "spleen", "appendix"}};
    std::unique_ptr<RootSelectionNode> tree = ReadList(nodes, kNodeList);
    // After the list has hidden what starts hidden.
    StructureCommands commands{*tree, nodes.root};
    ListWindow ui{*tree};
    QTreeWidget* view = ui.list->Tree();

    void SetUp() override { ui.application.commands = &commands; }
};

TEST_F(SelectionNodeWindowTest, StartsInListModeWithEveryEntrySortedIgnoringCase) {
    EXPECT_EQ(ui.Lines(), kStartList);
    EXPECT_FALSE(ui.list->IsTreeMode());
    EXPECT_FALSE(view->rootIsDecorated());
    EXPECT_TRUE(ui.header->ListButton()->IsChecked());
    EXPECT_FALSE(ui.header->TreeButton()->IsChecked());
}

TEST_F(SelectionNodeWindowTest, TreeModeShowsPlacedEntriesInFileOrderAndListModeComesBack) {
    ui.list->ShowTree();
    EXPECT_EQ(ui.Lines(), kStartTree);
    EXPECT_TRUE(view->rootIsDecorated());
    EXPECT_TRUE(ui.header->TreeButton()->IsChecked());
    EXPECT_FALSE(ui.header->ListButton()->IsChecked());
    // An entry shown twice is found at its later item.
    EXPECT_EQ(ui.list->ItemFor(tree->entries[5])->parent()->text(0), QStringLiteral("Skeleton"));

    ui.list->ShowList();
    EXPECT_EQ(ui.Lines(), kStartList);
    // Every item of the last fill is gone from the maps: only the current ones are known.
    for (SceneSelectionNode* entry : tree->entries)
        EXPECT_EQ(ui.list->NodeFor(ui.list->ItemFor(entry)), entry);
    EXPECT_EQ(view->topLevelItemCount(), static_cast<int>(tree->entries.size()));
}

TEST_F(SelectionNodeWindowTest, ClickingAMixedFolderShowsAllThenHidesAll) {
    ui.list->ShowTree();
    ui.ClickCheckBox(ui.Item("Organs"));
    EXPECT_EQ(ui.Lines()[3], "Organs [On] bold");
    EXPECT_EQ(ui.Lines()[10], "  kidneys [On]");
    EXPECT_TRUE(nodes["kidneyL"].visible);
    // The click became one change the application makes (and can undo); the selection stays none.
    using Change = RecordingApplicationFunctions::VisibilityChange;
    EXPECT_EQ(ui.application.visibilityChanges, (std::vector<Change>{{{tree->children[2]}, true}}));
    EXPECT_TRUE(ui.application.selectedSets.empty());
    EXPECT_EQ(ui.application.selection, nullptr);

    ui.ClickCheckBox(ui.Item("Organs"));
    EXPECT_EQ(nodes.Visible(), (std::vector<std::string>{"appendix", "femurL", "femurR", "liver", "shoulder",
                                                         "skull", "spleen", "stomach"}));
    const Lines lines = ui.Lines();
    EXPECT_EQ(lines[1], "Systems [Mixed] bold");
    EXPECT_EQ(lines[3], "Organs [Off] bold");
    EXPECT_EQ(lines[6], "  Lungs [Off] bold");
    EXPECT_EQ(lines[9], "  Nothing bound [-]");
}

TEST_F(SelectionNodeWindowTest, ACheckClickDoesNotSelectAndKeepsWhatWasSelected) {
    ui.ClickText(ui.Item("Femur"));
    ASSERT_EQ(ui.application.selection, tree->entries[5]);
    EXPECT_TRUE(nodes["femurL"].IsHighlighted());

    ui.ClickCheckBox(ui.Item("Heart"));
    EXPECT_FALSE(nodes["heart"].visible);
    EXPECT_EQ(ui.Lines()[5], "Heart [Off]");
    // Both entries bound to the heart follow the shared node.
    EXPECT_EQ(ui.Lines()[1], "Cardiac muscle [Off]");
    EXPECT_EQ(ui.application.selectedSets, (std::vector<std::vector<ISelectionNode*>>{{tree->entries[5]}}));
    EXPECT_EQ(ui.application.selection, tree->entries[5]);
    EXPECT_EQ(view->selectedItems(), QList<QTreeWidgetItem*>{ui.Item("Femur")});
}

TEST_F(SelectionNodeWindowTest, SpaceTogglesTheCurrentItemOnceAndLeavesAnEmptyOneAlone) {
    ui.list->ShowTree();
    ui.ClickText(ui.Item("Heart"));
    ui.PressKey(Qt::Key_Space);
    EXPECT_FALSE(nodes["heart"].visible);
    EXPECT_EQ(ui.Lines()[4], "  Heart [Off]");
    ui.PressKey(Qt::Key_Space);
    EXPECT_TRUE(nodes["heart"].visible);
    EXPECT_EQ(ui.Lines()[4], "  Heart [On]");

    const std::vector<std::string> visible = nodes.Visible();
    for (const char* empty : {"Nothing bound", "Vessels"}) {
        ui.ClickText(ui.Item(QString::fromUtf8(empty)));
        ui.application.Clear();
        ui.PressKey(Qt::Key_Space);
        EXPECT_EQ(ui.Lines(), kStartTree) << empty;
        EXPECT_EQ(nodes.Visible(), visible) << empty;
        EXPECT_FALSE(ui.Item(QString::fromUtf8(empty))->data(0, Qt::CheckStateRole).isValid());
        EXPECT_EQ(ui.application.Count("SelectStructures"), 0) << empty;
    }
}

TEST_F(SelectionNodeWindowTest, SpaceTogglesTheSelectedItemNotTheKeyboardCaret) {
    // A check clicked with nothing selected; then the keyboard focus comes back to the list (from
    // a menu, a dialog or the Tab key), and the view puts its caret on the first item without
    // selecting it.
    ui.ClickCheckBox(ui.Item("Heart"));
    ASSERT_FALSE(nodes["heart"].visible);
    view->clearFocus();
    view->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(view->currentItem(), ui.Item("Body"));
    ASSERT_TRUE(view->selectedItems().isEmpty());
    const std::vector<std::string> visible = nodes.Visible();
    ui.PressKey(Qt::Key_Space);
    EXPECT_EQ(nodes.Visible(), visible) << "nothing is selected, so nothing is toggled";
    EXPECT_EQ(ui.Lines()[0], "Body [Mixed]");

    // With an item selected, Space toggles it, also after a check click elsewhere.
    ui.ClickText(ui.Item("Femur"));
    ui.ClickCheckBox(ui.Item("Heart"));
    ASSERT_TRUE(nodes["heart"].visible);
    ui.PressKey(Qt::Key_Space);
    EXPECT_FALSE(nodes["femurL"].visible);
    EXPECT_FALSE(nodes["femurR"].visible);
    EXPECT_TRUE(nodes["heart"].visible) << "the item clicked last keeps its state";
    EXPECT_EQ(ui.Lines()[4], "Femur [Off]");
}

TEST_F(SelectionNodeWindowTest, SelectingAnItemSelectsItsNodeAndRefreshes) {
    ui.ClickText(ui.Item("Left lung"));
    EXPECT_EQ(ui.application.selection, tree->entries[3]);
    EXPECT_TRUE(nodes["lungL"].IsHighlighted());
    ui.PressKey(Qt::Key_Down);
    EXPECT_EQ(ui.application.selection, tree->entries[9]); // "Nothing bound" follows in the list
    EXPECT_FALSE(nodes["lungL"].IsHighlighted());
}

struct PickCase {
    const char* node;
    const char* entry; // "" when none
};

TEST_F(SelectionNodeWindowTest, ThePickedNodeSelectsItsMostSpecificEntry) {
    ui.list->ShowTree();
    const PickCase cases[] = {
        {"heart", "Heart"},          // one node beats ten; of two with one, the first in the tree
        {"lungL", "Left lung"},      //
        {"liver", "Body"},           // the only entry
        {"femurL", "Femur"},         // shown twice: its later item is selected
        {"skull", "Cr\u00E2ne"},     // Latin-1 in the file
        {"shoulder", "\u00C9paule"}, // UTF-8 in the file
        {"spleen", ""},              // bound only to an entry in no folder
        {"appendix", ""},            // bound to nothing
    };
    for (const PickCase& c : cases) {
        const RenderSceneNode* node = &nodes[c.node];
        const QString name = QString::fromUtf8(c.entry);
        EXPECT_EQ(NameToText(EntryNameFor(*tree, node)), name) << c.node;
        ui.application.SelectStructureInTree(node);
        const QList<QTreeWidgetItem*> selected = view->selectedItems();
        if (name.isEmpty()) {
            EXPECT_EQ(FindEntry(*tree, node), nullptr) << c.node;
            EXPECT_TRUE(selected.isEmpty()) << c.node;
            EXPECT_EQ(ui.application.selection, nullptr) << c.node;
            continue;
        }
        ASSERT_EQ(selected.size(), 1) << c.node;
        EXPECT_EQ(selected[0]->text(0), name) << c.node;
        EXPECT_EQ(selected[0], ui.list->ItemFor(FindEntry(*tree, node))) << c.node;
        EXPECT_EQ(ui.application.selection, FindEntry(*tree, node)) << c.node;
    }
    // The doubled entry's later item, revealed.
    ui.application.SelectStructureInTree(&nodes["femurL"]);
    EXPECT_EQ(view->currentItem()->parent()->text(0), QStringLiteral("Skeleton"));
}

TEST_F(SelectionNodeWindowTest, PickingAStructureTheSearchHidesSelectsItOutOfSight) {
    ui.ClickText(ui.Item("Heart"));
    ASSERT_EQ(ui.application.selection, tree->entries[1]);
    ui.list->Search(QStringLiteral("LUNG"));
    EXPECT_EQ(ui.Lines(), (Lines{"Left lung [On]", "right lung [On]"}));

    // The pick selects the structure, though the list does not show it.
    ui.application.SelectStructureInTree(&nodes["lungR"]);
    EXPECT_EQ(ui.application.selection, tree->entries[4]);
    ui.application.SelectStructureInTree(&nodes["heart"]);
    EXPECT_TRUE(view->selectedItems().isEmpty());
    EXPECT_EQ(ui.application.selection, tree->entries[1]);
    EXPECT_TRUE(nodes["heart"].IsHighlighted());
    // Listed again, it shows selected.
    ui.list->Search(QString());
    ASSERT_EQ(view->selectedItems().size(), 1);
    EXPECT_EQ(view->selectedItems()[0]->text(0), QStringLiteral("Heart"));
    // A node no entry holds selects none.
    ui.application.SelectStructureInTree(&nodes["appendix"]);
    EXPECT_EQ(ui.application.selection, nullptr);
    EXPECT_TRUE(view->selectedItems().isEmpty());
}

TEST_F(SelectionNodeWindowTest, ARefillChangesWhatIsListedNeverWhatIsSelected) {
    const auto selectedTexts = [&] {
        QStringList texts;
        for (const QTreeWidgetItem* item : view->selectedItems())
            texts << item->text(0);
        return texts;
    };
    ui.ClickText(ui.Item("Femur"));
    ASSERT_EQ(ui.application.selection, tree->entries[5]);
    ui.application.Clear();

    ui.list->Search(QStringLiteral("FEM"));
    EXPECT_EQ(selectedTexts(), QStringList{"Femur"});
    ui.list->ShowTree();
    EXPECT_EQ(selectedTexts(), QStringList{"Femur"});
    EXPECT_EQ(view->currentItem()->parent()->text(0), QStringLiteral("Skeleton")) << "its later item";
    ui.list->Search(QStringLiteral("LUNG"));
    EXPECT_TRUE(selectedTexts().isEmpty());
    ui.list->Search(QString());
    EXPECT_EQ(selectedTexts(), QStringList{"Femur"}) << "listed again";
    EXPECT_EQ(ui.application.Count("SelectStructures"), 0) << "the selection did not change";
    EXPECT_EQ(ui.application.Count("Select"), 0);

    // A folder is not listed in list mode; it stays selected all the same, and shows so in the tree.
    ui.list->ShowTree();
    ui.ClickText(ui.Item("Organs"));
    ASSERT_EQ(ui.application.selection, tree->children[2]);
    ui.application.Clear();
    ui.list->ShowList();
    EXPECT_TRUE(selectedTexts().isEmpty());
    ui.list->ShowTree();
    EXPECT_EQ(selectedTexts(), QStringList{"Organs"});
    EXPECT_EQ(ui.application.Count("SelectStructures"), 0);

    // The application's own changes are shown, not reported back.
    ui.list->ShowList();
    ui.application.Clear();
    ui.list->ShowSelection({tree->entries[3]});
    EXPECT_EQ(selectedTexts(), QStringList{"Left lung"});
    ui.list->ShowSelection({});
    EXPECT_TRUE(selectedTexts().isEmpty());
    EXPECT_EQ(view->currentItem(), nullptr);
    EXPECT_EQ(ui.application.Count("SelectStructures"), 0);
}

TEST_F(SelectionNodeWindowTest, CtrlClicksBuildASelectionAcrossSearchesAndAPlainClickStartsAfresh) {
    ui.list->Search(QStringLiteral("left"));
    ui.ClickText(ui.Item("Left lung"));
    ASSERT_EQ(ui.application.selectedNodes, (std::vector<ISelectionNode*>{tree->entries[3]}));
    ui.list->Search(QStringLiteral("right"));
    ui.ClickText(ui.Item("right lung"), Qt::ControlModifier);
    EXPECT_EQ(ui.application.selectedNodes,
              (std::vector<ISelectionNode*>{tree->entries[3], tree->entries[4]}))
        << "the left lung, out of sight, stays selected";
    EXPECT_TRUE(nodes["lungL"].IsHighlighted());
    ui.list->Search(QStringLiteral("heart"));
    ui.ClickText(ui.Item("Heart"), Qt::ControlModifier);
    EXPECT_EQ(ui.application.selectedNodes.size(), 3u);
    // Taken out again by Ctrl+click: the two out of sight stay.
    ui.ClickText(ui.Item("Heart"), Qt::ControlModifier);
    EXPECT_EQ(ui.application.selectedNodes,
              (std::vector<ISelectionNode*>{tree->entries[3], tree->entries[4]}));

    // Everything listed again: both lungs show selected.
    ui.list->Search(QString());
    QStringList shown;
    for (const QTreeWidgetItem* item : view->selectedItems())
        shown << item->text(0);
    shown.sort();
    EXPECT_EQ(shown, (QStringList{"Left lung", "right lung"}));

    // A plain click selects the one clicked alone, also when the others are out of sight.
    ui.list->Search(QStringLiteral("heart"));
    ui.ClickText(ui.Item("Heart"));
    EXPECT_EQ(ui.application.selectedNodes, (std::vector<ISelectionNode*>{tree->entries[1]}));
    EXPECT_FALSE(nodes["lungL"].IsHighlighted());
}

TEST_F(SelectionNodeWindowTest, HideOthersAndShowAllFromTheMenu) {
    ui.list->ShowTree();
    ui.ClickText(ui.Item("Heart"));
    ui.application.Clear();

    ui.ChooseFromMenu(ui.Item("Left lung"), QStringLiteral("Hide Others"));
    // Among the nodes the folders reach, only the entry's own is shown; what no folder reaches stays.
    EXPECT_EQ(nodes.Visible(), (std::vector<std::string>{"appendix", "lungL", "spleen"}));
    const Lines lines = ui.Lines();
    EXPECT_EQ(lines[1], "Systems [Mixed] bold");
    EXPECT_EQ(lines[3], "Organs [Mixed] bold");
    EXPECT_EQ(lines[4], "  Heart [Off]");
    EXPECT_EQ(lines[6], "  Lungs [Mixed] bold");
    EXPECT_EQ(lines[7], "    Left lung [On]");
    EXPECT_EQ(lines[8], "    right lung [Off]");
    EXPECT_EQ(lines[11], "Skeleton [Off] bold");
    // The command went to the application with the item it was chosen over, which the right click
    // did not select.
    EXPECT_EQ(ui.application.structureCommands, (std::vector<RecordingApplicationFunctions::CommandCall>{
                                                    {StructureCommand::HideOthers, tree->entries[3]}}));
    EXPECT_EQ(ui.application.calls, (std::vector<std::string>{"RunStructureCommand", "RedrawAll"}));
    EXPECT_EQ(view->selectedItems(), QList<QTreeWidgetItem*>{ui.Item("Heart")});

    ui.ChooseFromMenu(ui.Item("Femur"), QStringLiteral("Show All"));
    EXPECT_EQ(ui.Lines()[3], "Organs [On] bold");
    EXPECT_EQ(nodes.Visible().size(), nodes.nodes.size());

    // Dismissed: nothing.
    ui.application.Clear();
    ui.ChooseFromMenu(ui.Item("Femur"), QString());
    EXPECT_TRUE(ui.application.calls.empty());
}

TEST_F(SelectionNodeWindowTest, HideAllAndShowAllReachOnlyPlacedEntries) {
    // Hide Others of a folder without structures hides every placed entry.
    ui.list->ShowTree();
    ui.ChooseFromMenu(ui.Item("Vessels"), QStringLiteral("Hide Others"));
    ui.list->ShowList();
    EXPECT_EQ(nodes.Visible(), (std::vector<std::string>{"appendix", "spleen"}));
    EXPECT_EQ(ui.Lines()[0], "Body [Off]");
    ui.ChooseFromMenu(ui.Item("Heart"), QStringLiteral("Show All"));
    EXPECT_EQ(ui.Lines()[0], "Body [On]");
    EXPECT_EQ(ui.Lines()[6], "kidneys [On]");
}

TEST_F(SelectionNodeWindowTest, SavedSetLoadsBackAndABadFileChangesNothing) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("torsanel-selection-ui-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "set.tnvs").string();

    EXPECT_EQ(ui.list->SaveSet(nodes.root, path).Message(), "");
    commands.ShowAll();
    ui.list->RefreshStates();
    EXPECT_EQ(ui.Lines()[6], "kidneys [On]");
    EXPECT_EQ(ui.list->LoadSet(nodes.root, path).file.Message(), "");
    EXPECT_EQ(ui.Lines(), kStartList);

    const std::string bad = (dir / "bad.tnvs").string();
    std::ofstream(bad) << "Not a set\n";
    EXPECT_NE(ui.list->LoadSet(nodes.root, bad).file.Message(), "");
    EXPECT_EQ(ui.Lines(), kStartList);
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace torsanel::test
