// Help and the web page: handed to the desktop, and when no desktop program opens them, the help
// shows in a window of its own, large enough to read, and the web page's address is told in a message.
#include "ApplicationFixture.h"

#include "app/CommandIds.h"
#include "app/HelpPages.h"
#include "app/MainWindow.h"
#include "panes/info/InformationWindow.h"

#include <QAction>
#include <QUrl>

#include <gtest/gtest.h>

namespace torsanel {
namespace {

using test::ApplicationTest;
using test::kSampleDir;
using test::Settle;

// Each test starts the program on the sample folder and swaps the desktop's URL opener for a
// recorder, so nothing leaves the process; desktopOpens stays false unless a test sets it, which
// makes every open fail as on a machine with no browser.
class HelpCommandTest : public ApplicationTest {
  protected:
    void SetUp() override {
        Start(kSampleDir);
        ASSERT_TRUE(started);
        // Every address the program asks the desktop to open is kept in order, and the lambda's
        // answer tells the program whether the desktop took it; tests set desktopOpens before
        // choosing a command.
        app->help().SetUrlOpener([this](const QUrl& url) {
            opened.push_back(url);
            return desktopOpens;
        });
        // Messages from starting the program are dropped, so the checks below count only what the
        // chosen command says.
        sink.messages.clear();
    }

    // Triggers the main window's action for the command id, as the menu item would, then settles
    // so the events it posts are handled before the test looks.
    void Choose(int command) {
        app->mainWindow()->FindCommand(command)->trigger();
        Settle();
    }

    bool desktopOpens = false;
    std::vector<QUrl> opened;
};

TEST_F(HelpCommandTest, TheDesktopOpensHelpAndTheWebPageWhenItCan) {
    desktopOpens = true;
    const QString page = app->infoWindow()->Page();
    Choose(CmdHelp);
    Choose(CmdWebPage);
    // One call each, in the order chosen: help first, then the web page.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_TRUE(opened[0].isLocalFile());
    EXPECT_TRUE(opened[0].toLocalFile().endsWith("/Help/index.html")) << opened[0].toString().toStdString();
    EXPECT_EQ(opened[1].scheme(), "https");
    EXPECT_EQ(app->infoWindow()->Page(), page) << "the pane keeps its page";
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(HelpCommandTest, WithoutADesktopBrowserHelpShowsInAWindowLargeEnoughToRead) {
    const QString page = app->infoWindow()->Page();
    Choose(CmdHelp);
    // The opener is still tried first; only because it answered false does help fall back to its
    // own window.
    ASSERT_EQ(opened.size(), 1u);
    InformationWindow* help = app->help().helpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->window()->isVisible());
    EXPECT_NE(help->window(), app->mainWindow()) << "a window of its own";
    EXPECT_TRUE(help->Page().endsWith("/Help/index.html")) << help->Page().toStdString();
    EXPECT_FALSE(help->toPlainText().contains("not found"));
    EXPECT_GE(help->width(), 600);
    EXPECT_GE(help->height(), 400);
    EXPECT_EQ(app->infoWindow()->Page(), page) << "the pane keeps the structure's page";
    EXPECT_TRUE(sink.messages.empty()) << "the help is there to read: nothing to say";
    // Asked again, the same window comes forward.
    Choose(CmdHelp);
    EXPECT_EQ(app->help().helpWindow(), help);
}

TEST_F(HelpCommandTest, WithoutADesktopBrowserTheWebPagesAddressIsToldInAMessage) {
    Choose(CmdWebPage);
    ASSERT_EQ(opened.size(), 1u);
    ASSERT_EQ(sink.messages.size(), 1u);
    // The message has to hold the very address the opener was given, so a reader can copy it.
    EXPECT_NE(sink.messages[0].text.find(opened[0].toString().toStdString()), std::string::npos)
        << sink.messages[0].text;
}

} // namespace
} // namespace torsanel
