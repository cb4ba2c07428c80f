/*
 * Tests a text viewer that shows only the HTML pages inside one model folder. SetUp writes a start
 * page, a page in a subfolder and a page beside the folder, then shows the window. The tests load
 * pages by path, or follow links by emitting anchorClicked, and read back the plain text. Loads
 * that are missing, or that resolve outside the folder, are expected to show "Page not found" and
 * leave GetPage empty.
 */
#include "info/InformationWindow.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace torsanel {
namespace {

void WriteFile(const QString& path, const QByteArray& text) {
    // Creates the parent folder first, because QFile cannot open a file in a folder that does not
    // exist yet, such as pages/ for heart.html.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// A model folder with a start page linking to a structure page, a page in a subfolder, and a page
// outside the folder that must never be shown.
class InformationWindowTest : public testing::Test {
  protected:
    void SetUp() override {
        // QTemporaryDir removes the whole tree when the fixture is destroyed, so every test starts
        // from fresh files.
        ASSERT_TRUE(root.isValid());
        folder = root.path() + "/model";
        // The start page links three ways: into the subfolder, out of the folder through "..", and
        // to the web.
        WriteFile(
            folder + "/Torsanel.html",
            "<html><body><h1>Start</h1><a href=\"pages/heart.html\">heart</a> "
            "<a href=\"../secret.html\">secret</a> <a href=\"https://example.org/\">web</a></body></html>");
        WriteFile(folder + "/pages/heart.html",
                  "<html><body><h1>Heart</h1><a href=\"../Torsanel.html\">back</a></body></html>");
        // Written in root, one level above the model folder, so any path that resolves here lies
        // outside the folder.
        WriteFile(root.path() + "/secret.html", "<html><body>secret</body></html>");
        window = std::make_unique<InformationWindow>(&parent, folder);
        window->setGeometry(0, 0, 300, 200);
        window->show();
    }

    // Plain text drops the markup, so the checks look for heading words or the body text.
    QString Text() const { return window->toPlainText(); }

    QTemporaryDir root;
    QString folder;
    // Declared before window, so window is destroyed first and leaves its Qt parent before the
    // parent could delete it a second time.
    QWidget parent;
    std::unique_ptr<InformationWindow> window;
};

TEST_F(InformationWindowTest, ShowsPagesAndReplacesThemOnTheNextLoad) {
    window->LoadPage(folder + "/Torsanel.html");
    EXPECT_TRUE(Text().contains("Start"));
    window->LoadPage(folder + "/pages/heart.html");
    EXPECT_TRUE(Text().contains("Heart"));
    // The second load replaces the first page's text instead of appending to it.
    EXPECT_FALSE(Text().contains("Start"));
}

TEST_F(InformationWindowTest, AMissingOrOutsidePageShowsPageNotFound) {
    // The cases are a missing file, an absolute path outside, a ".." path that resolves outside,
    // and the folder itself, which is not a page.
    const QString cases[] = {folder + "/missing.html", root.path() + "/secret.html",
                             folder + "/../secret.html", folder};
    for (const QString& path : cases) {
        // Loading a good page first means the error text and the empty GetPage must come from the
        // bad load, not from an earlier state.
        window->LoadPage(folder + "/Torsanel.html");
        window->LoadPage(path);
        EXPECT_TRUE(Text().contains("Page not found")) << path.toStdString();
        // A trimmed text of exactly "secret" would mean the outside page's body was shown.
        EXPECT_NE(Text().trimmed(), "secret") << path.toStdString();
        EXPECT_TRUE(window->GetPage().isEmpty());
    }
}

TEST_F(InformationWindowTest, LinksOpenPagesOfTheFolderOnly) {
    window->LoadPage(folder + "/Torsanel.html");
    // Relative links resolve against the current page: from folder/Torsanel.html,
    // "pages/heart.html" gives folder/pages/heart.html, and from there "../Torsanel.html" leads
    // back.
    emit window->anchorClicked(QUrl("pages/heart.html"));
    EXPECT_TRUE(Text().contains("Heart"));
    emit window->anchorClicked(QUrl("../Torsanel.html"));
    EXPECT_TRUE(Text().contains("Start"));
    // From the start page, "../secret.html" resolves to root/secret.html, outside the folder.
    emit window->anchorClicked(QUrl("../secret.html"));
    EXPECT_TRUE(Text().contains("Page not found"));
}

TEST_F(InformationWindowTest, HasNoFrameAndNoContextMenu) {
    EXPECT_EQ(window->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(window->contextMenuPolicy(), Qt::NoContextMenu);
    window->LoadPage(folder + "/Torsanel.html");
    // Both a real right click and a direct context-menu event are tried; no popup widget
    // afterwards means neither opened a menu.
    QTest::mouseClick(window->viewport(), Qt::RightButton, {}, QPoint(20, 20));
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 20),
                            window->viewport()->mapToGlobal(QPoint(20, 20)));
    QCoreApplication::sendEvent(window->viewport(), &event);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST(InformationWindowStart, StartsHidden) {
    QWidget parent;
    // Any existing folder will do here, because no page is loaded before the check.
    InformationWindow window(&parent, QDir::tempPath());
    EXPECT_TRUE(window.isHidden());
}

} // namespace
} // namespace torsanel
