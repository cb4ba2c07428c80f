// One selection: whichever path changes it, the list's selected items are exactly the program's
// selection, and the list's own selection changes reach the program.
#include "ApplicationFixture.h"

#include "app/CommandIds.h"
#include "app/MainWindow.h"
#include "panes/info/InformationWindow.h"
#include "panes/section/SectionWindow.h"
#include "panes/structures/SelectionNodeWindow.h"
#include "panes/view3d/OpenGLWindow.h"
#include "scene/RenderSceneNode.h"
#include "selection/ISelectionNode.h"
#include "selection/RootSelectionNode.h"
#include "selection/SceneSelectionNode.h"
#include "support/MenuAnswer.h"
#include "support/TempDir.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace torsanel {
namespace {

using test::ApplicationTest;
using test::kSampleDir;
using test::MenuAnswer;
using test::Settle;

// Tests that the program's selection and the list's selected items stay the same, whichever path
// changes them: clicks in the 3D view, the section view or the list, searches, switching between
// list and tree, loading a set, Show All, and links on information pages. ExpectSelected compares
// the program's last selected node with the nodes behind the list's selected items. The helpers
// click the way a person would and call Settle, so the signals between the panes run before
// anything is checked. The last test builds its own Application on a copy of the sample whose
// liver page it rewrites.
class SelectionSyncTest : public ApplicationTest {
  protected:
    void SetUp() override {
        Start(kSampleDir);
        ASSERT_TRUE(started);
    }

    QTreeWidget* Tree() const { return app->selectionWindow()->Tree(); }

    // What the list shows selected, as the nodes its items stand for.
    std::vector<ISelectionNode*> ListSelection() const {
        // Kept in the order the tree reports its selected items.
        std::vector<ISelectionNode*> nodes;
        for (QTreeWidgetItem* item : Tree()->selectedItems())
            nodes.push_back(app->selectionWindow()->NodeFor(item));
        return nodes;
    }

    // Both sides show node (none for null).
    void ExpectSelected(ISelectionNode* node, const char* after) {
        SCOPED_TRACE(after);
        // The program selects node and the list selects exactly that one node, or both sides
        // select nothing for null.
        EXPECT_EQ(app->selection().Last(), node);
        EXPECT_EQ(ListSelection(),
                  node ? std::vector<ISelectionNode*>{node} : std::vector<ISelectionNode*>{});
    }

    // A click in the middle of the item's text, as a person selects it.
    void ClickItem(QTreeWidgetItem* item) {
        // Scrolled into view first, or the item's rectangle may lie outside the viewport and the
        // click would miss.
        Tree()->scrollToItem(item);
        const QRect r = Tree()->visualItemRect(item);
        // Viewport coordinates: the horizontal middle of the row, at its vertical centre.
        QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, {},
                          QPoint(r.left() + r.width() / 2, r.center().y()));
        Settle();
    }

    // The listed item of an entry, by its text.
    QTreeWidgetItem* ItemNamed(const QString& text) const {
        // Searches the whole tree for an exact match. value(0) gives null when nothing matches.
        const QList<QTreeWidgetItem*> found = Tree()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.value(0);
    }

    // Selects a structure by clicking it in the 3D view; answers its entry.
    ISelectionNode* ClickStructureIn3D() {
        const QPoint at = PointOverListedStructure();
        // The entry is read before the click, from the same point the click then uses.
        ISelectionNode* entry = EntryOf(app->view()->Pick(at));
        QTest::mouseClick(app->view(), Qt::LeftButton, {}, at);
        Settle();
        return entry;
    }

    void LoadSet(const std::string& content) {
        // Every load overwrites the same file in setFolder.
        const std::string path = setFolder.File("set.tnvs");
        std::ofstream(path, std::ios::binary) << content;
        // The chooser answers the load dialog with this file.
        chooser.loadAnswer = QString::fromStdString(path);
        app->mainWindow()->FindCommand(CmdLoadVisibleSet)->trigger();
        Settle();
    }

    test::TempDir setFolder;
};

TEST_F(SelectionSyncTest, AClickInThe3DView) {
    ISelectionNode* entry = ClickStructureIn3D();
    ASSERT_NE(entry, nullptr);
    ExpectSelected(entry, "a structure clicked");
    // The point (3, 3) is taken as background, where no structure lies.
    QTest::mouseClick(app->view(), Qt::LeftButton, {}, QPoint(3, 3));
    Settle();
    ExpectSelected(nullptr, "the background clicked");
}

TEST_F(SelectionSyncTest, AClickInTheSectionView) {
    // Showing the coronal section opens the section view.
    app->OnCommand(CmdCoronal);
    Settle();
    SectionWindow* section = app->sectionWindow();
    ASSERT_TRUE(section->isVisible());
    // A structure is hit on its outline: walk the middle column pixel by pixel.
    QPoint at;
    ISelectionNode* entry = nullptr;
    // Scans the middle column from the top and stops at the first row where the pick gives a
    // listed entry. at keeps that point.
    for (int y = 0; y < section->height() && !entry; ++y) {
        at = QPoint(section->width() / 2, y);
        entry = EntryOf(section->Pick(at));
    }
    ASSERT_NE(entry, nullptr) << "no listed structure on the section view's middle column";
    QTest::mouseClick(section, Qt::LeftButton, {}, at);
    Settle();
    // The list selects the most specific entry of the structure hit.
    ExpectSelected(entry, "a structure clicked");
    // A point near the top-right corner, taken as empty space.
    QTest::mouseClick(section, Qt::LeftButton, {}, QPoint(section->width() - 3, 3));
    Settle();
    ExpectSelected(nullptr, "empty space clicked");
}

TEST_F(SelectionSyncTest, AClickInTheList) {
    // The fourth top-level item, which must exist in the sample.
    QTreeWidgetItem* item = Tree()->topLevelItem(3);
    ASSERT_NE(item, nullptr);
    ClickItem(item);
    ExpectSelected(app->selectionWindow()->NodeFor(item), "an item clicked");
}

TEST_F(SelectionSyncTest, ASearchNeverDropsTheSelection) {
    ISelectionNode* entry = ClickStructureIn3D();
    ASSERT_NE(entry, nullptr);
    // Searches use the label of the entry's first scene node.
    const QString name =
        app->requests().GetStructureLabel(static_cast<SceneSelectionNode*>(entry)->sceneNodes.front());
    ASSERT_FALSE(name.isEmpty());

    app->requests().SearchStructures(name);
    Settle();
    ExpectSelected(entry, "a search that lists the selection");
    app->requests().SearchStructures(QString());
    Settle();
    ExpectSelected(entry, "a search that lists everything");
    // The search lists nothing, yet the program's selection stays and the list simply shows
    // nothing selected.
    app->requests().SearchStructures(QStringLiteral("NO SUCH STRUCTURE"));
    Settle();
    EXPECT_EQ(app->selection().Last(), entry) << "a search that does not list the selection";
    EXPECT_TRUE(ListSelection().empty());
    // The 3D view still highlights the selected structure.
    for (RenderSceneNode* node : static_cast<SceneSelectionNode*>(entry)->sceneNodes)
        EXPECT_TRUE(node->IsHighlighted()) << node->Name();
    app->requests().SearchStructures(QString());
    Settle();
    ExpectSelected(entry, "the search cleared again");
}

TEST_F(SelectionSyncTest, SwitchingBetweenListAndTree) {
    ISelectionNode* entry = ClickStructureIn3D();
    ASSERT_NE(entry, nullptr);
    app->mainWindow()->FindCommand(CmdShowTree)->trigger();
    Settle();
    // The sample body places every structure in a folder, so the tree shows it too.
    ASSERT_NE(app->selectionWindow()->ItemFor(entry), nullptr);
    ExpectSelected(entry, "to the tree");
    // A valid rectangle means the item was expanded into view, not only created.
    EXPECT_TRUE(Tree()->visualItemRect(app->selectionWindow()->ItemFor(entry)).isValid()) << "revealed";

    // A folder is selectable in the tree but not listed in list mode, where it stays selected.
    QTreeWidgetItem* folder = Tree()->topLevelItem(0);
    // Only a top-level item with children is taken as a folder.
    ASSERT_GT(folder->childCount(), 0);
    ISelectionNode* folderNode = app->selectionWindow()->NodeFor(folder);
    ClickItem(folder);
    ExpectSelected(folderNode, "a folder clicked");
    app->requests().ShowListMode();
    Settle();
    // The list has no folder items, but the program keeps the folder selected.
    EXPECT_EQ(app->selection().Last(), folderNode) << "to the list, which has no folders";
    EXPECT_TRUE(ListSelection().empty());
    app->requests().ShowTreeMode();
    Settle();
    // Back in the tree, the folder item is selected again.
    ExpectSelected(folderNode, "back to the tree");
}

TEST_F(SelectionSyncTest, LoadingASetSelectsNoneAndTheItemCanBeSelectedAgain) {
    QTreeWidgetItem* item = Tree()->topLevelItem(2);
    ISelectionNode* node = app->selectionWindow()->NodeFor(item);
    ClickItem(item);
    ExpectSelected(node, "an item clicked");
    // An empty set: its header line only.
    LoadSet("Torsanel Visibility Set 1\r\n");
    ExpectSelected(nullptr, "a set loaded");
    // Found again by node, because the load may have left the list with new items.
    ClickItem(app->selectionWindow()->ItemFor(node));
    ExpectSelected(node, "the same item clicked again");
}

TEST_F(SelectionSyncTest, ShowAllKeepsTheSelection) {
    ISelectionNode* entry = ClickStructureIn3D();
    ASSERT_NE(entry, nullptr);
    {
        // MenuAnswer answers a single menu, so each block makes its own.
        MenuAnswer answer("Show All");
        QTest::mouseClick(app->view(), Qt::RightButton, {}, QPoint(3, 3));
        Settle();
        // answered proves the menu opened and "Show All" was chosen.
        ASSERT_TRUE(answer.answered);
    }
    ExpectSelected(entry, "Show All in the 3D view");
    {
        MenuAnswer answer("Show All");
        QTreeWidgetItem* other = Tree()->topLevelItem(0);
        const QPoint at = Tree()->visualItemRect(other).center();
        // A context-menu event is sent over another item, so Show All comes from the list without
        // selecting that item.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, Tree()->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(Tree()->viewport(), &event);
        Settle();
        ASSERT_TRUE(answer.answered);
    }
    ExpectSelected(entry, "Show All in the list over another item");
}

// A link on a page, clicked, leads to another structure's page and selects that structure.
TEST(SelectionSyncPages, ALinkToAStructuresPageSelectsIt) {
    // A copy of the sample whose liver page links to the heart's page and to the start page.
    test::TempDir folder;
    // Only these sample files are copied, Pages recursively, so the rewritten page leaves the
    // sample itself unchanged.
    for (const char* name : {"Torsanel.TND", "NodeTree.txt", "OtherNames.txt", "Torsanel.html", "Pages"}) {
        std::filesystem::copy(kSampleDir.toStdString() + "/" + name, folder.Path() / name,
                              std::filesystem::copy_options::recursive);
    }
    const QString data = QString::fromStdString(folder.Path().string());
    test::RecordingSink sink;
    test::AnsweringChooser chooser;
    // Its own Application, pointed at the copy before Init.
    Application app(sink, chooser);
    app.UseDataDirectory(data);
    ASSERT_TRUE(app.Init());
    app.mainWindow()->resize(1000, 700);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(app.mainWindow()));
    const auto entry = [&](const std::string& name) -> SceneSelectionNode* {
        for (SceneSelectionNode* e : app.structures()->entries) {
            if (e->GetName() == name)
                return e;
        }
        return nullptr;
    };
    SceneSelectionNode* liver = entry("Liver");
    SceneSelectionNode* heart = entry("Heart");
    ASSERT_TRUE(liver && heart && liver->HasInfoPage() && heart->HasInfoPage());
    // No other entry shares the heart's page, so landing on that page can mean only the heart.
    for (SceneSelectionNode* e : app.structures()->entries)
        ASSERT_TRUE(e == heart || e->GetInfoPage() != heart->GetInfoPage()) << "the heart's page is its own";
    const QString liverPage = data + "/" + QString::fromStdString(liver->GetInfoPage());
    const QString heartPage = data + "/" + QString::fromStdString(heart->GetInfoPage());
    {
        QFile page(liverPage);
        ASSERT_TRUE(page.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The links are relative to the liver page's own folder, as a page author would write
        // them.
        const QString toHeart = QDir(QFileInfo(liverPage).path()).relativeFilePath(heartPage);
        const QString toStart = QDir(QFileInfo(liverPage).path()).relativeFilePath(data + "/Torsanel.html");
        page.write(QStringLiteral("<html><body><p>Part of: <a href=\"%1\">the heart of it</a></p>"
                                  "<p><a href=\"%2\">the start page</a></p></body></html>")
                       .arg(toHeart, toStart)
                       .toUtf8());
    }
    InformationWindow* info = app.infoWindow();
    // Finds the link text, places a cursor two characters into it, and clicks that character's
    // rectangle, so the click lands inside the anchor and not at its edge.
    const auto clickLink = [info](const QString& text) {
        const QTextCursor found = info->document()->find(text);
        ASSERT_FALSE(found.isNull()) << text.toStdString();
        QTextCursor inside(info->document());
        inside.setPosition(found.selectionStart() + 2);
        const QPoint at = info->cursorRect(inside).center();
        QTest::mouseClick(info->viewport(), Qt::LeftButton, {}, at);
        Settle();
    };

    app.requests().Select(liver);
    Settle();
    // Pages are compared by their canonical paths.
    ASSERT_EQ(info->Page(), QFileInfo(liverPage).canonicalFilePath());
    clickLink(QStringLiteral("the heart of it"));
    EXPECT_EQ(info->Page(), QFileInfo(heartPage).canonicalFilePath());
    // Following the link selects the heart alone.
    EXPECT_EQ(app.selection().Nodes(), std::vector<ISelectionNode*>{heart}) << "page and selection agree";
    // The list also selects exactly the heart's item.
    const QList<QTreeWidgetItem*> listed = app.selectionWindow()->Tree()->selectedItems();
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(app.selectionWindow()->NodeFor(listed[0]), heart);
    // Highlighting has moved from the liver to the heart.
    for (RenderSceneNode* node : heart->sceneNodes)
        EXPECT_TRUE(node->IsHighlighted());
    for (RenderSceneNode* node : liver->sceneNodes)
        EXPECT_FALSE(node->IsHighlighted());

    // A page that is no structure's leaves the selection as it is.
    app.requests().Select(liver);
    Settle();
    // The start page belongs to no structure.
    clickLink(QStringLiteral("the start page"));
    EXPECT_TRUE(info->Page().endsWith(QStringLiteral("Torsanel.html")));
    // The liver, selected before the click, stays selected.
    EXPECT_EQ(app.selection().Nodes(), std::vector<ISelectionNode*>{liver});
}

} // namespace
} // namespace torsanel
