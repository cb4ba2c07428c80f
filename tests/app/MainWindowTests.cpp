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

// The menu as a user reads it: titles, items and separators in order, with their commands.
TEST(MainWindow, MenuHoldsEveryCommandInOrder) {
    RecordingHandler handler;
    MainWindow window(handler);
    EXPECT_EQ(window.windowTitle(), "Torsanel");
    QStringList seen;
    for (QAction* menuAction : window.menuBar()->actions()) {
        seen << "[" + menuAction->text() + "]";
        for (QAction* item : menuAction->menu()->actions())
            seen << (item->isSeparator() ? QString("-")
                                         : item->text() + "=" + QString::number(item->data().toInt()));
    }
    const QStringList expected = {"[File]",
                                  "Load Visible Set...=40009",
                                  "Save Visible Set...=40010",
                                  "-",
                                  "Exit=40001",
                                  "[View]",
                                  "Front=40003",
                                  "Left=40004",
                                  "Right=40005",
                                  "Back=40006",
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
                                  "Help=40026",
                                  "About=40024",
                                  "-",
                                  "Torsanel on the Web=40025"};
    EXPECT_EQ(seen, expected);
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
