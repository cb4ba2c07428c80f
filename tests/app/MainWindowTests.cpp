#include "app/CommandIds.h"
#include "app/ICommandHandler.h"
#include "app/MainWindow.h"

#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace torsanel {
namespace {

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
    QStringList seen;
    for (QAction* menuAction : window.menuBar()->actions()) {
        seen << "[" + menuAction->text() + "]";
        for (QAction* item : menuAction->menu()->actions()) {
            if (item->isSeparator()) {
                seen << "-";
                continue;
            }
            QString line = item->text() + "=" + QString::number(item->data().toInt());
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
    EXPECT_EQ(seen, expected);
    // Redo answers to both keys desktops use for it.
    EXPECT_EQ(window.FindCommand(CmdRedo)->shortcuts(),
              (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Shift+Z")),
                                   QKeySequence(QStringLiteral("Ctrl+Y"))}));
    // A switch shows its state; the others are plain commands.
    for (const int id : {CmdRadiological, CmdCut3D}) {
        EXPECT_TRUE(window.FindCommand(id)->isCheckable()) << id;
        EXPECT_FALSE(window.FindCommand(id)->isChecked()) << id;
    }
    EXPECT_FALSE(window.FindCommand(CmdCoronal)->isCheckable());
}

TEST(MainWindow, CommandsRunAfterTheEventThatChoseThem) {
    RecordingHandler handler;
    MainWindow window(handler);
    window.FindCommand(CmdCoronal)->trigger();
    EXPECT_TRUE(handler.commands.empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(handler.commands, std::vector<int>{CmdCoronal});
    EXPECT_EQ(window.FindCommand(12345), nullptr);
}

TEST(MainWindow, PassesTheClientAreaSizeOn) {
    RecordingHandler handler;
    MainWindow window(handler);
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
