/*
 * Checks the main window on its own, with a recording handler standing in for the application. One
 * test compares the menu bar's titles, items, command ids and keys against a fixed list. Another
 * checks that no key in the menu table or the structure command table belongs to two commands. The
 * last two check that a triggered command reaches the handler only once the event loop runs, and
 * that the client area's rectangle is passed on when the window is shown. Every test builds a
 * fresh window over its own handler.
 */
#include "app/CommandIds.h"
#include "app/ICommandHandler.h"
#include "app/MainWindow.h"
#include "commands/MainMenu.h"
#include "commands/StructureCommand.h"

#include <QKeySequence>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace torsanel {
namespace {

// Stores every command id and client rectangle in arrival order, so a test can check both what
// came and whether it has come yet.
class RecordingHandler : public ICommandHandler {
  public:
    void OnCommand(int id) override { commands.push_back(id); }
    void OnClientResize(const QRect& rect) override { sizes.push_back(rect); }
    std::vector<int> commands;
    std::vector<QRect> sizes;
};

// The menu as a user reads it: titles, items and separators in order, with their commands and the
// keys they show.
TEST(MainWindow, MenuHoldsEveryCommandInOrder) {
    RecordingHandler handler;
    MainWindow window(handler);
    EXPECT_EQ(window.windowTitle(), "Torsanel");
    // Flattens the menus into one list: each title in brackets, "-" for a separator, and each item
    // as its text, "=", its command id and, if it has one, its first key in portable text.
    QStringList seen;
    for (QAction* menuAction : window.menuBar()->actions()) {
        seen << "[" + menuAction->text() + "]";
        for (QAction* item : menuAction->menu()->actions()) {
            if (item->isSeparator()) {
                seen << "-";
                continue;
            }
            QString line = item->text() + "=" + QString::number(item->data().toInt());
            // shortcut() gives only the first key, so Redo's second key is checked on its own
            // after the list.
            const QKeySequence key = item->shortcut();
            if (!key.isEmpty())
                line += " " + key.toString(QKeySequence::PortableText);
            seen << line;
        }
    }
    const QStringList expected = {"[File]",
                                  "Load Visible Set...=40009 Ctrl+O",
                                  "Save Visible Set...=40010 Ctrl+S",
                                  "-",
                                  "Open View...=40203 Ctrl+Shift+O",
                                  "Save View...=40204 Ctrl+Shift+S",
                                  "-",
                                  "Save Picture...=40030",
                                  "-",
                                  "Exit=40001 Ctrl+Q",
                                  "[Edit]",
                                  "Undo=40201 Ctrl+Z",
                                  "Redo=40202 Ctrl+Shift+Z",
                                  "-",
                                  "Find Structure...=40208 Ctrl+F",
                                  "-",
                                  "Hide=40013 H",
                                  "Hide Others=40014 Shift+H",
                                  "Show All=40015 Alt+H",
                                  "Reset Visibility=40101",
                                  "-",
                                  "See-through=40104 T",
                                  "Fade Others=40105 Shift+T",
                                  "-",
                                  "Select None=40103 Esc",
                                  "[View]",
                                  "Label=40106 L",
                                  "Clear Labels=40107",
                                  "-",
                                  "Frame Selection=40102 F",
                                  "Reset View=40205 Home",
                                  "-",
                                  "Front=40003 Ctrl+1",
                                  "Left=40004 Ctrl+4",
                                  "Right=40005 Ctrl+3",
                                  "Back=40006 Ctrl+2",
                                  "Top=40206 Ctrl+7",
                                  "Bottom=40207 Ctrl+8",
                                  "-",
                                  "List=40022",
                                  "Tree=40023",
                                  "[Cross Section]",
                                  "Transverse=40019",
                                  "Coronal=40017",
                                  "Sagittal=40018",
                                  "-",
                                  "Radiological orientation=40020",
                                  "Cut the body in 3D=40021",
                                  "[Help]",
                                  "Help=40026 F1",
                                  "About=40024",
                                  "-",
                                  "Torsanel on the Web=40025"};
    // The whole list is compared, so a moved, added or missing item or key fails here.
    EXPECT_EQ(seen, expected);
    // Redo answers to both keys desktops use for it.
    EXPECT_EQ(window.FindCommand(CmdRedo)->shortcuts(),
              (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Shift+Z")),
                                   QKeySequence(QStringLiteral("Ctrl+Y"))}));
    // A switch shows its state; the others are plain commands.
    for (const int id : {CmdRadiological, CmdCut3D}) {
        // Both switches are expected to start off.
        EXPECT_TRUE(window.FindCommand(id)->isCheckable()) << id;
        EXPECT_FALSE(window.FindCommand(id)->isChecked()) << id;
    }
    EXPECT_FALSE(window.FindCommand(CmdCoronal)->isCheckable());
}

// The keys of both command tables as the window reads them: each row's text one key per entry, written
// as QKeySequence writes it (modifiers joined by "+", then one key), and no key on two commands: one
// key held by two actions works for neither.
TEST(MainWindow, EveryKeyOfTheTablesIsOneKeyOfOneCommand) {
    RecordingHandler handler;
    MainWindow window(handler);
    std::map<QString, int> owners;
    const auto check = [&](int id, const char* text) {
        // Rows with an empty key text have no key and take no part.
        if (!*text)
            return;
        SCOPED_TRACE(text);
        // A structure command that stays out of the menu bar has its key only in the context menus,
        // which read it the same way.
        const QAction* action = window.FindCommand(id);
        // With an action, the keys come from it, so the test checks what the window made of the
        // text; without one, the text is parsed the same way here.
        const QList<QKeySequence> keys =
            action ? action->shortcuts() : QKeySequence::listFromString(QString::fromLatin1(text));
        // One key per "; "-separated part: a text such as "Ctrl+Shift+Z; Ctrl+Y" has to give two
        // keys.
        EXPECT_EQ(keys.size(), QString::fromLatin1(text).split(QStringLiteral("; ")).size());
        for (const QKeySequence& key : keys) {
            const QString portable = key.toString(QKeySequence::PortableText);
            // A count above 1 would mean a sequence of several key presses rather than one key.
            EXPECT_EQ(key.count(), 1) << portable.toStdString();
            EXPECT_TRUE(QString::fromLatin1(text).split(QStringLiteral("; ")).contains(portable))
                << portable.toStdString();
            // emplace keeps the first owner, so a repeated key fails and the message names the
            // command that had it first.
            const auto [it, added] = owners.emplace(portable, id);
            EXPECT_TRUE(added) << portable.toStdString() << " also on " << it->second;
        }
    };
    for (const MainMenuRow& row : MainMenuTable()) {
        // Separator rows and the row marking where structure commands go carry no key of their
        // own.
        if (row.id != kMenuSeparator && row.id != kStructureCommandsHere)
            check(row.id, row.shortcut);
    }
    for (const StructureCommandInfo& row : StructureCommandTable())
        check(static_cast<int>(row.id), row.shortcut);
}

TEST(MainWindow, CommandsRunAfterTheEventThatChoseThem) {
    RecordingHandler handler;
    MainWindow window(handler);
    // trigger() alone leaves the handler untouched; the command arrives only when processEvents
    // runs the deferred call.
    window.FindCommand(CmdCoronal)->trigger();
    EXPECT_TRUE(handler.commands.empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(handler.commands, std::vector<int>{CmdCoronal});
    // An id that no action carries gives nullptr.
    EXPECT_EQ(window.FindCommand(12345), nullptr);
}

TEST(MainWindow, PassesTheClientAreaSizeOn) {
    RecordingHandler handler;
    MainWindow window(handler);
    // The handler hears the size once the window is shown; the last rectangle must be the client
    // area's, full width and shorter than the window by the menu bar.
    window.resize(640, 480);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_FALSE(handler.sizes.empty());
    EXPECT_EQ(handler.sizes.back(), window.ClientArea()->rect());
    EXPECT_EQ(handler.sizes.back().width(), 640);
    EXPECT_LT(handler.sizes.back().height(), 480); // the menu bar takes its share
}

} // namespace
} // namespace torsanel
