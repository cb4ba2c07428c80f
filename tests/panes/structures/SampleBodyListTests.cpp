// The list over the sample body that the build makes. Set TORSANEL_SELECTION_SCREENSHOTS to a folder
// to keep pictures of list mode, tree mode and a search in progress.
#include "SelectionUiFixture.h"

#include "scene/ModelReader.h"
#include "scene/SceneNodeTypeRegistry.h"
#include "search/EntryOtherNames.h"
#include "search/NaturalOrder.h"
#include "selection/IMessageSink.h"
#include "selection/NodeListReader.h"
#include "selection/SceneSelectionNode.h"
#include "support/RecordingSink.h"
#include "support/SampleDirectory.h"

#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace torsanel::test {
namespace {

// Counts the item itself plus all its descendants; a leaf gives 1.
int CountItems(QTreeWidgetItem* item) {
    int n = 1;
    for (int i = 0; i < item->childCount(); ++i)
        n += CountItems(item->child(i));
    return n;
}

TEST(SampleBodyList, ListsTreesAndSearchesTheSampleBody) {
    const std::filesystem::path dir = SampleDirectory();
    // The sample files come from the build, so the test skips rather than fails when they are
    // absent.
    if (!std::filesystem::exists(dir / "Torsanel.TND") || !std::filesystem::exists(dir / "NodeTree.txt"))
        GTEST_SKIP() << "the sample body is not built in " << dir;
    RegisterBaseSceneNodeTypes();
    RegisterPlainMeshSceneNodeType();
    ModelReadResult model = ReadModelFile((dir / "Torsanel.TND").string());
    // The result tests true on success; otherwise its error text is printed.
    ASSERT_TRUE(model) << model.error;
    RecordingSink sink;
    const std::string log =
        (std::filesystem::temp_directory_path() / "torsanel-selection-ui-log.txt").string();
    std::unique_ptr<RootSelectionNode> root =
        ReadNodeListSpecification(*model.root, (dir / "NodeTree.txt").string(), log, sink);
    // An empty sink means the node list matched the model without any warnings.
    EXPECT_EQ(sink.messages, std::vector<RecordedMessage>{});
    // More than 50 entries shows that the real sample body was read.
    ASSERT_GT(root->entries.size(), 50u);

    ListWindow ui(*root, 300, 640);
    QTreeWidget* view = ui.list->Tree();
    // In list mode each entry is one top-level item, with no folders.
    EXPECT_EQ(view->topLevelItemCount(), static_cast<int>(root->entries.size()));
    // In natural order: case does not count, numbers by value.
    for (int i = 1; i < view->topLevelItemCount(); ++i) {
        // Each pair of neighbours is checked: a later name is never naturally less than the one
        // before it, while equal names are allowed.
        EXPECT_FALSE(NaturalLess(view->topLevelItem(i)->text(0).toStdString(),
                                 view->topLevelItem(i - 1)->text(0).toStdString()))
            << view->topLevelItem(i)->text(0).toStdString();
    }
    // Plain string order would put "10" before "2"; natural order compares the numbers by value.
    EXPECT_LT(view->indexOfTopLevelItem(ui.Item(QStringLiteral("Left rib 2"))),
              view->indexOfTopLevelItem(ui.Item(QStringLiteral("Left rib 10"))));
    const char* pictures = std::getenv("TORSANEL_SELECTION_SCREENSHOTS");
    // A picture is saved only when the variable names a folder; the file goes there under the
    // given name.
    auto keep = [&](const char* name) {
        if (pictures)
            ui.window.grab().save(QDir(QString::fromLocal8Bit(pictures)).filePath(QString::fromUtf8(name)));
    };
    // A structure picked in the 3D view, scrolled to.
    ui.application.SelectStructureInTree(root->entries[root->entries.size() / 2]->sceneNodes.at(0));
    keep("list.png");

    ui.application.ShowTreeMode();
    int items = 0;
    for (int i = 0; i < view->topLevelItemCount(); ++i)
        items += CountItems(view->topLevelItem(i));
    // Tree mode adds folder items above the entries, so the count exceeds the root's children.
    EXPECT_GT(items, static_cast<int>(root->children.size()));
    ui.application.SelectStructureInTree(root->entries[3]->sceneNodes.at(0));
    ASSERT_NE(view->currentItem(), nullptr);
    // Hidden by the user's hand, then seen in the folder's box.
    ui.ClickCheckBox(view->currentItem());
    ui.application.SelectStructureInTree(root->entries[3]->sceneNodes.at(0));
    keep("tree.png");

    // With the other names the model tool wrote beside it, as the program reads them.
    ui.list->SetOtherNames(LoadOtherNames(*root, (dir / "OtherNames.txt").string(), sink));
    EXPECT_EQ(sink.messages, std::vector<RecordedMessage>{});
    ui.header->SearchField()->setFocus();
    QTest::keyClicks(ui.header->SearchField(), QStringLiteral("lu"));
    // Runs the posted work so the typed search has taken effect before the view is read.
    ListWindow::RunPosted();
    EXPECT_GT(view->topLevelItemCount(), 0);
    for (int i = 0; i < view->topLevelItemCount(); ++i)
        EXPECT_TRUE(view->topLevelItem(i)->text(0).contains(QStringLiteral("lu"), Qt::CaseInsensitive));
    keep("search.png");
    ui.header->SearchField()->clear();
    QTest::keyClicks(ui.header->SearchField(), QStringLiteral("collar bone"));
    ListWindow::RunPosted();
    ASSERT_GT(view->topLevelItemCount(), 0);
    // "collar bone" is only in the other name, so the row shows the entry's name, an em dash and
    // the other name that matched.
    EXPECT_EQ(view->topLevelItem(0)->text(0), QStringLiteral("Left clavicle \u2014 Left collar bone"));
    keep("other-name.png");
}

} // namespace
} // namespace torsanel::test
