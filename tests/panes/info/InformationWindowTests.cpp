/*
 * Tests a pane that shows HTML pages from one model folder and nothing from outside it. A
 * temporary folder holds a start page, a page in a subfolder, and a page one level above the
 * folder. Tests load pages by path or by emitting anchorClicked, then check the plain text,
 * Page(), the frame and the context menu, and which pictures and style sheets the pane's document
 * resolves. The resource fixture adds links, a folder, a device link and FIFOs. FifoRelease polls
 * those FIFOs from a thread, so a lookup that would block in open() is freed and reported instead
 * of hanging the run.
 */
#include "panes/info/InformationWindow.h"

#include <QBuffer>
#include <QContextMenuEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace torsanel {
namespace {

void WriteFile(const QString& path, const QByteArray& text) {
    // Parent folders are made first, so paths such as pages/heart.html can be written into a fresh
    // temporary folder.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// A model folder with a start page linking to a structure page, a page in a subfolder, and a page
// outside the folder that must never be shown.
class InformationWindowTest : public testing::Test {
  protected:
    // The start page links to a page inside, to ../secret.html one level above the folder, and to
    // a web address; secret.html is written into root, beside the model folder, so a path that
    // leaves the folder finds a real file.
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        folder = root.path() + "/model";
        WriteFile(
            folder + "/Torsanel.html",
            "<html><body><h1>Start</h1><a href=\"pages/heart.html\">heart</a> "
            "<a href=\"../secret.html\">secret</a> <a href=\"https://example.org/\">web</a></body></html>");
        WriteFile(folder + "/pages/heart.html",
                  "<html><body><h1>Heart</h1><a href=\"../Torsanel.html\">back</a></body></html>");
        WriteFile(root.path() + "/secret.html", "<html><body>secret</body></html>");
        // The folder passed here is the only tree the pane may show; the 300 x 200 geometry gives
        // the shown pane a size to lay out and grab.
        window = std::make_unique<InformationWindow>(&parent, folder);
        window->setGeometry(0, 0, 300, 200);
        window->show();
    }

    // Plain text lets the checks look for words without depending on markup.
    QString Text() const { return window->toPlainText(); }

    QTemporaryDir root;
    QString folder;
    QWidget parent;
    // Members are destroyed in reverse order, so the window goes first, then parent, then the
    // temporary folder with its files.
    std::unique_ptr<InformationWindow> window;
};

TEST_F(InformationWindowTest, ShowsPagesAndReplacesThemOnTheNextLoad) {
    window->LoadPage(folder + "/Torsanel.html");
    EXPECT_TRUE(Text().contains("Start"));
    window->LoadPage(folder + "/pages/heart.html");
    EXPECT_TRUE(Text().contains("Heart"));
    EXPECT_FALSE(Text().contains("Start"));
}

// The four cases are a missing file, an absolute path beside the folder, a path that climbs out
// with "..", and the folder itself, which is a directory.
TEST_F(InformationWindowTest, AMissingOrOutsidePageShowsPageNotFound) {
    const QString cases[] = {folder + "/missing.html", root.path() + "/secret.html",
                             folder + "/../secret.html", folder};
    for (const QString& path : cases) {
        // The start page is loaded before each case, so the "Page not found" text must come from
        // this load and cannot be left over from the case before.
        window->LoadPage(folder + "/Torsanel.html");
        window->LoadPage(path);
        EXPECT_TRUE(Text().contains("Page not found")) << path.toStdString();
        // Guards that the outside file's text never became the page, whatever message is shown.
        EXPECT_NE(Text().trimmed(), "secret") << path.toStdString();
        EXPECT_TRUE(window->Page().isEmpty());
    }
}

TEST_F(InformationWindowTest, LinksOpenPagesOfTheFolderOnly) {
    window->LoadPage(folder + "/Torsanel.html");
    // Emitting the signal stands in for a click. Relative links resolve against the page shown:
    // pages/heart.html from the start page, ../Torsanel.html from pages/heart.html, and
    // ../secret.html from the start page, which leaves the folder.
    emit window->anchorClicked(QUrl("pages/heart.html"));
    EXPECT_TRUE(Text().contains("Heart"));
    emit window->anchorClicked(QUrl("../Torsanel.html"));
    EXPECT_TRUE(Text().contains("Start"));
    emit window->anchorClicked(QUrl("../secret.html"));
    EXPECT_TRUE(Text().contains("Page not found"));
}

TEST_F(InformationWindowTest, HasNoFrameAndNoContextMenu) {
    EXPECT_EQ(window->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(window->contextMenuPolicy(), Qt::NoContextMenu);
    window->LoadPage(folder + "/Torsanel.html");
    // A real right click and a context-menu event sent straight to the viewport are both tried; no
    // active popup afterwards means neither opened a menu.
    QTest::mouseClick(window->viewport(), Qt::RightButton, {}, QPoint(20, 20));
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 20),
                            window->viewport()->mapToGlobal(QPoint(20, 20)));
    QCoreApplication::sendEvent(window->viewport(), &event);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// A 40 x 40 red picture: easy to find in a grab of the pane.
QByteArray RedPicture() {
    // RGB32 has no alpha, so the centre pixel compares exactly equal to QColor(Qt::red) after a
    // load or a grab.
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// Opens every FIFO it watches for writing and closes it again, now and then: a reader blocked in
// open() then sees the end of the data at once. So a test that would hang in open() fails instead,
// and says so.
class FifoRelease {
  public:
    explicit FifoRelease(std::vector<std::string> paths) : paths_(std::move(paths)) {
        // The thread sleeps 100 ms between passes, so a reader stuck in open() waits at most about
        // that long before it is released.
        thread_ = std::thread([this] {
            while (!stop_) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                for (const std::string& path : paths_) {
                    // Succeeds only while a reader has it open or waits in open().
                    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                    // A non-blocking open for writing of a FIFO fails while no reader is present,
                    // so success proves that something opened the FIFO for reading; closing at
                    // once gives that reader end of data.
                    if (fd >= 0) {
                        released_ = true;
                        ::close(fd);
                    }
                }
            }
        });
    }
    // stop_ is read only after each sleep, so destruction can wait up to one sleep and one pass
    // before join returns.
    ~FifoRelease() {
        stop_ = true;
        thread_.join();
    }
    // Whether some reader had to be let go.
    bool Released() const { return released_; }

  private:
    std::vector<std::string> paths_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> released_{false};
    // thread_ is declared last, so paths_ and both flags are built before the thread starts
    // reading them.
    std::thread thread_;
};

// What a page may load: regular files inside the model folder, with symbolic links resolved first.
class PageResourceTest : public InformationWindowTest {
  protected:
    // Beside a picture and a style sheet inside, this sets up copies outside the folder, a
    // directory with a picture's name, links out and in, a link to /dev/null, and three FIFOs. The
    // FIFO paths are kept for FifoRelease.
    void SetUp() override {
        InformationWindowTest::SetUp();
        WriteFile(folder + "/red.png", RedPicture());
        WriteFile(folder + "/pages/style.css", "h1 { color: #00ff00; }");
        WriteFile(root.path() + "/outside.png", RedPicture());
        WriteFile(root.path() + "/outside.css", "h1 { color: #ff0000; }");
        QDir().mkpath(folder + "/folder.png");
        ASSERT_TRUE(QFile::link(root.path() + "/outside.png", folder + "/link-out.png"));
        ASSERT_TRUE(QFile::link(folder + "/red.png", folder + "/pages/link-in.png"));
        ASSERT_TRUE(QFile::link(root.path() + "/secret.html", folder + "/link-out.html"));
        ASSERT_TRUE(QFile::link("/dev/null", folder + "/null.png"));
        for (const char* name : {"/fifo.png", "/fifo.css", "/fifo.html"}) {
            fifos.push_back((folder + name).toStdString());
            // mkfifo must succeed; without the FIFOs the cases that guard against blocking would
            // test nothing.
            ASSERT_EQ(::mkfifo(fifos.back().c_str(), 0600), 0);
        }
    }

    // Whether the pane's document gets the resource of the page shown, as it asks while laying the
    // page out: the red picture or a non-empty text. (What stands in for a picture not loaded must
    // not be taken for it.)
    bool Loads(int type, const QString& name) const {
        // The document is asked just as layout asks, so the URL resolves against the page shown.
        const QVariant resource = window->document()->resource(type, QUrl(name));
        if (type == QTextDocument::ImageResource) {
            // A loaded picture may be stored as a QPixmap or as a QImage. Checking the 40 x 40
            // size and the red centre keeps a placeholder image from passing as the picture.
            const QImage picture = resource.userType() == QMetaType::QPixmap
                                       ? resource.value<QPixmap>().toImage()
                                       : resource.value<QImage>();
            return picture.size() == QSize(40, 40) && picture.pixelColor(20, 20) == QColor(Qt::red);
        }
        // A style sheet counts as loaded when its bytes are not empty.
        return !resource.toByteArray().isEmpty();
    }

    // Whether the pane shows some of the red picture.
    bool ShowsRed() {
        // Any exactly red pixel in the grab counts, since the picture's place on the page is not
        // fixed.
        const QImage shot = window->grab().toImage();
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (shot.pixelColor(x, y) == QColor(Qt::red))
                    return true;
        return false;
    }

    std::vector<std::string> fifos;
};

TEST_F(PageResourceTest, LoadsOnlyRegularFilesInsideTheModelFolder) {
    // The releaser starts before any lookup, so a FIFO that blocks is freed and shows up in
    // Released() instead of hanging the test.
    FifoRelease release(fifos);
    window->LoadPage(folder + "/pages/heart.html");
    ASSERT_TRUE(Text().contains("Heart"));
    struct Case {
        const char* name;
        int type;
        const char* url; // relative to pages/heart.html
        bool loads;
    };
    const Case cases[] = {
        {"an image of the folder", QTextDocument::ImageResource, "../red.png", true},
        {"a style sheet of the folder", QTextDocument::StyleSheetResource, "style.css", true},
        {"a link inside to a file inside", QTextDocument::ImageResource, "link-in.png", true},
        {"an image above the folder", QTextDocument::ImageResource, "../../outside.png", false},
        {"a style sheet above the folder", QTextDocument::StyleSheetResource, "../../outside.css", false},
        {"an absolute path outside", QTextDocument::ImageResource, "OUTSIDE", false},
        {"a link inside to a file outside", QTextDocument::ImageResource, "../link-out.png", false},
        {"a link inside to a device", QTextDocument::ImageResource, "../null.png", false},
        {"a device", QTextDocument::ImageResource, "/dev/null", false},
        {"a folder", QTextDocument::ImageResource, "../folder.png", false},
        {"a FIFO image", QTextDocument::ImageResource, "../fifo.png", false},
        {"a FIFO style sheet", QTextDocument::StyleSheetResource, "../fifo.css", false},
        {"a missing file", QTextDocument::ImageResource, "../missing.png", false},
        {"a compiled-in resource", QTextDocument::ImageResource,
         "qrc:/qt-project.org/styles/commonstyle/images/up-16.png", false},
    };
    for (const Case& c : cases) {
        QElapsedTimer timer;
        timer.start();
        // The absolute outside path is known only at run time, so the OUTSIDE marker is replaced
        // with root's outside.png.
        const QString url = QString::fromLatin1(c.url).replace("OUTSIDE", root.path() + "/outside.png");
        EXPECT_EQ(Loads(c.type, url), c.loads) << c.name;
        // A lookup that had to wait for FifoRelease takes at least one 100 ms sleep; the 400 ms
        // limit turns such a wait into a failure.
        EXPECT_LT(timer.elapsed(), 400) << c.name << ": waited";
    }
    EXPECT_FALSE(release.Released()) << "something opened a FIFO and waited in it";
}

TEST_F(PageResourceTest, APagesPicturesShowOnlyFromInsideTheFolder) {
    FifoRelease release(fifos);
    int pages = 0;
    // Each on a page of its own: the pane does not read a page again that it shows already.
    const auto show = [&](const QString& source) {
        const QString page = folder + QString("/pictures%1.html").arg(++pages);
        WriteFile(page, "<html><body><h1>Pictures</h1><img src=\"" + source.toUtf8() + "\"></body></html>");
        window->LoadPage(page);
        return ShowsRed();
    };
    EXPECT_TRUE(show("red.png")) << "a picture of the folder shows";
    for (const QString& source : {QString("../outside.png"), root.path() + "/outside.png",
                                  QString("link-out.png"), QString("fifo.png"), QString("null.png")}) {
        EXPECT_FALSE(show(source)) << source.toStdString();
        // A refused picture must not take the whole page with it; the heading still shows.
        EXPECT_TRUE(Text().contains("Pictures")) << "the page itself shows: " << source.toStdString();
    }
    EXPECT_FALSE(release.Released()) << "something opened a FIFO and waited in it";
}

TEST_F(PageResourceTest, PagesThatAreNotRegularFilesOfTheFolderAreNotShown) {
    FifoRelease release(fifos);
    // A FIFO, a link to a page outside, a directory and a link to a device each stand where a page
    // file is expected.
    for (const QString& page :
         {folder + "/fifo.html", folder + "/link-out.html", folder + "/folder.png", folder + "/null.png"}) {
        window->LoadPage(folder + "/Torsanel.html");
        window->LoadPage(page);
        EXPECT_TRUE(Text().contains("Page not found")) << page.toStdString();
        EXPECT_TRUE(window->Page().isEmpty()) << page.toStdString();
    }
    // Followed from a page, too.
    for (const char* link : {"fifo.html", "link-out.html"}) {
        window->LoadPage(folder + "/Torsanel.html");
        // The link resolves against the start page, which is just loaded, so it names the FIFO or
        // the outside link beside it.
        emit window->anchorClicked(QUrl(link));
        EXPECT_TRUE(Text().contains("Page not found")) << link;
    }
    EXPECT_FALSE(release.Released()) << "something opened a FIFO and waited in it";
}

TEST(InformationWindowStart, StartsHidden) {
    QWidget parent;
    // The window is given a parent and a folder but never shown, so it must stay hidden.
    InformationWindow window(&parent, QDir::tempPath());
    EXPECT_TRUE(window.isHidden());
}

} // namespace
} // namespace torsanel
