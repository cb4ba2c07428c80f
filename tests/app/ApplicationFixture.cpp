/*
 * Shared helpers for the tests that drive the whole program. Start builds an Application over the
 * fixture's recording sink and answering chooser, points it at a model folder and the test's
 * settings, and only when Init succeeds fixes the window size and waits for the window to be
 * exposed. Settle pumps the event loop so that queued commands and repaints have run before a test
 * looks. The list helpers find items by exact text and click them through the tree's viewport as
 * real mouse events. Start must run before any helper that reaches app, and TearDown drops the
 * Application so each test begins afresh.
 */
#include "ApplicationFixture.h"

#include "app/DataDirectory.h"
#include "app/MainWindow.h"
#include "commands/EntryRule.h"
#include "panes/structures/SelectionNodeWindow.h"
#include "panes/view3d/OpenGLWindow.h"
#include "scene/RenderSceneNode.h"
#include "scene/SceneWalk.h"
#include "selection/RootSelectionNode.h"
#include "selection/SceneSelectionNode.h"
#include "support/ListClicks.h"

#include <QCoreApplication>
#include <QTest>
#include <QTreeWidget>

namespace torsanel::test {

// Five rounds of processing events and waiting 10 ms, so work that one round posts (a command that
// queues a repaint) runs in the next; each call takes at least 50 ms.
void Settle() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(10);
    }
}

// Keeps the nodes of AllNodes whose dynamic type is RenderSceneNode; nodes of any other kind are
// skipped.
std::vector<RenderSceneNode*> RenderNodes(ISceneNode& root) {
    std::vector<RenderSceneNode*> nodes;
    for (ISceneNode* node : AllNodes(root)) {
        if (auto* render = dynamic_cast<RenderSceneNode*>(node))
            nodes.push_back(render);
    }
    return nodes;
}

// When Init fails, started stays false and nothing else is done, so a test must check started
// before touching the window.
void ApplicationTest::Start(const QString& folder) {
    app = std::make_unique<Application>(sink, chooser);
    app->UseDataDirectory(folder);
    app->UseSettings(settings);
    started = app->Init();
    if (started) {
        // The same size for every test; a test of remembered settings keeps the size remembered.
        if (!settings.InUse())
            app->mainWindow()->resize(1000, 700);
        // This assertion returns only from Start, not from the calling test.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(app->mainWindow()));
        Settle();
    }
}

void ApplicationTest::TearDown() {
    app.reset();
}

// Scans the middle half of the height and the middle third of the width on a 12-pixel grid, row by
// row: a 600 by 400 view is tried from y 100 to below 300 and x 200 to below 400. On no hit it
// fails the test but still returns (0, 0), which a caller then uses.
QPoint ApplicationTest::PointOverListedStructure() {
    OpenGLWindow* view = app->view();
    for (int y = view->height() / 4; y < view->height() * 3 / 4; y += 12) {
        for (int x = view->width() / 3; x < view->width() * 2 / 3; x += 12) {
            if (RenderSceneNode* node = view->Pick({x, y}); EntryOf(node))
                return {x, y};
        }
    }
    ADD_FAILURE() << "no listed structure under the 3D view";
    return {};
}

// Exact, recursive and case-sensitive, so "liver" does not find "Liver", and of several matches
// the first is taken. The miss is an EXPECT, so the caller gets null and has to check it.
QTreeWidgetItem* ApplicationTest::ListItem(const QString& text) {
    QTreeWidget* tree = app->selectionWindow()->Tree();
    const QList<QTreeWidgetItem*> found =
        tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive | Qt::MatchCaseSensitive);
    EXPECT_FALSE(found.isEmpty()) << text.toStdString();
    if (found.isEmpty())
        return nullptr;
    tree->scrollToItem(found.front());
    return found.front();
}

void ApplicationTest::ClickListText(QTreeWidgetItem* item, Qt::KeyboardModifiers keys) {
    QTreeWidget* tree = app->selectionWindow()->Tree();
    // Scrolled first so that the item's rect lies inside the viewport the click is sent to.
    tree->scrollToItem(item);
    const QRect r = tree->visualItemRect(item);
    // The middle of the row lies well right of the check box.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, keys,
                      QPoint(r.left() + r.width() / 2, r.center().y()));
    Settle();
}

// Each real click on the box is followed by Settle so the change has reached the scene before the
// test looks.
void ApplicationTest::ClickListCheckBox(QTreeWidgetItem* item) {
    QTreeWidget* tree = app->selectionWindow()->Tree();
    test::ClickCheckBox(tree, item);
    Settle();
}

NodeState ApplicationTest::StateOf(ISelectionNode* node) {
    // Far above the numbers the list takes, so that no answer of the list's is given back.
    static std::uint32_t generation = 0x80000000u;
    // Pre-incremented and shared by every test in the process: the first call asks with 0x80000001
    // and no two calls use the same number.
    return node->GetVisibilityState(++generation);
}

void ApplicationTest::Activate() {
    app->mainWindow()->activateWindow();
    // Fails the test if the window system does not make the window active in time.
    ASSERT_TRUE(QTest::qWaitForWindowActive(app->mainWindow()));
}

ISelectionNode* ApplicationTest::EntryOf(const ISceneNode* node) const {
    // Null when no entry of the structures' tree binds the node.
    return FindEntry(*app->structures(), node);
}

} // namespace torsanel::test
