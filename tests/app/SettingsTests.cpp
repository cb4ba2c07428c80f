// Remembered settings: what a run leaves is what the next one starts with; a damaged file gives the
// defaults and never stops a start; without a file nothing is read or written.
#include "ApplicationFixture.h"

#include "app/CommandIds.h"
#include "app/DataDirectory.h"
#include "app/MainWindow.h"
#include "app/ViewerSettings.h"
#include "layout/BitmapButton.h"
#include "layout/HorizontalSplitSizeable.h"
#include "panes/section/SectionWindow.h"
#include "panes/structures/SelectionNodeWindow.h"
#include "panes/view3d/OpenGLWindow.h"
#include "support/TempDir.h"

#include <QAction>
#include <QDataStream>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace torsanel {
namespace {

using test::ApplicationTest;
using test::kSampleDir;
using test::Settle;

// The length of the std::string is used, so embedded NUL bytes reach the file. The default open
// mode empties any earlier file, so each call leaves exactly these bytes.
void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A window geometry as QWidget::saveGeometry writes it (format 3.0), for any rectangle, so that a test
// can hold what Qt itself would never write.
QByteArray Geometry(const QRect& r) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The stream version is fixed, so the bytes do not depend on the Qt version running the test.
    out.setVersion(QDataStream::Qt_4_0);
    // The same rectangle goes into all three of its places, and the screen width is the primary
    // screen's, so from case to case only the rectangle differs.
    out << quint32(0x1D9D0CB) << quint16(3) << quint16(0) << r << r << qint32(0) << quint8(0) << quint8(0)
        << qint32(QGuiApplication::primaryScreen()->geometry().width()) << r;
    return bytes;
}

// The settings file line of a geometry, as QSettings writes a byte array.
std::string GeometryLine(const QByteArray& geometry) {
    QByteArray line = "geometry=@ByteArray(";
    for (const char c : geometry) {
        line += "\\x";
        // The cast keeps bytes above 0x7F positive. Padding gives two digits for each byte: for
        // example byte 0xFF becomes "\xff" and byte 0x05 becomes "\x05".
        line += QByteArray::number(static_cast<unsigned char>(c), 16).rightJustified(2, '0');
    }
    return line.toStdString() + ")\n";
}

// A full state written and read back must compare equal, and any damaged or missing file must read
// as a default-constructed state.
TEST(ViewerSettings, ValuesComeBackAndDamagedOnesGiveTheirDefaults) {
    test::TempDir folder;
    const std::string path = folder.File("settings.ini");
    RememberedState state;
    // The length is given so the 0xFF byte and the rest of the 12 bytes are kept exactly, not
    // stopped at any zero byte.
    state.windowGeometry = QByteArray("\x01\x02\xff geometry", 12);
    state.leftShare = 0.6f;
    state.viewsShare = 0.25f;
    state.sectionShare = 0.5f;
    state.treeMode = true;
    state.orientation = SectionOrientation::Sagittal;
    state.radiological = true;
    // An accented path checks that text other than ASCII survives the file.
    state.lastFolder = QStringLiteral("/home/someone/Anatomy \u00e9t\u00e9");
    state.picture = {3, true};
    ViewerSettings(QString::fromStdString(path)).Write(state);
    EXPECT_EQ(ViewerSettings(QString::fromStdString(path)).Read(), state);

    // This is what each damaged file below must read as, field for field.
    const RememberedState defaults;
    struct Case {
        const char* what;
        std::string file;
    };
    // Each row is a complete file. Rows that mix valid and invalid values still expect the full
    // defaults.
    const Case cases[] = {
        {"empty", ""},
        {"not a settings file", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
        {"lines without a value", "[window]\nthis is not a setting\n"},
        {"values of the wrong kind",
         "[window]\nviewsBesideListShare=a lot\nviewsAboveInformationShare=nan\nview3dBesideSectionShare=5\n"
         "[list]\ntreeMode=maybe\n[section]\norientation=upside down\nradiological=1\n"},
        {"shares out of range", "[window]\nviewsBesideListShare=-0.5\nviewsAboveInformationShare=inf\n"},
        // A splitter dragged to its end: a view collapsed, which would draw nothing at the next start.
        {"shares that collapse a view",
         "[window]\nviewsBesideListShare=0\nviewsAboveInformationShare=1\nview3dBesideSectionShare=0\n"},
        {"shares all but collapsing", "[window]\nviewsBesideListShare=0.999\nviewsAboveInformationShare=0."
                                      "001\nview3dBesideSectionShare=0.01\n"},
        {"picture choices out of range", "[picture]\nscale=5\ntransparent=1\n"},
        {"picture choices of the wrong kind", "[picture]\nscale=2x\ntransparent=yes\n"},
        {"no picture scale", "[picture]\nscale=0\n"},
    };
    // Every case overwrites the same path, so no case sees what an earlier one left, and
    // SCOPED_TRACE names the case that fails.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write(path, c.file);
        EXPECT_EQ(ViewerSettings(QString::fromStdString(path)).Read(), defaults);
    }
    // A folder where the file should be, and a file that is not there.
    EXPECT_EQ(ViewerSettings(QString::fromStdString(folder.Path().string())).Read(), defaults);
    EXPECT_EQ(ViewerSettings(QString::fromStdString(folder.File("none/settings.ini"))).Read(), defaults);

    // Without a file, or read-only, nothing is written.
    ViewerSettings().Write(state);
    const std::string readOnly = folder.File("read-only.ini");
    ViewerSettings::ReadOnly(QString::fromStdString(readOnly)).Write(state);
    // The file's absence shows that the read-only settings wrote nothing, not even an empty file.
    EXPECT_FALSE(std::filesystem::exists(readOnly));
}

// Each test gets its own temporary folder. The settings file sits in a "config" folder that does
// not exist yet, so the first write has to create it.
class SettingsTest : public ApplicationTest {
  protected:
    // Every Start in these tests therefore reads and writes this test's file.
    void SetUp() override { settings = ViewerSettings(QString::fromStdString(file)); }

    // folder is declared before file, so it already exists when file's initializer calls
    // folder.File.
    test::TempDir folder;
    const std::string file = folder.File("config/Torsanel.ini");
};

// Changes each remembered choice in one run, ends the run, and checks that a second run begins
// with all of them.
TEST_F(SettingsTest, WhatOneRunLeavesTheNextStartsWith) {
    Start(kSampleDir);
    ASSERT_TRUE(started);
    app->mainWindow()->resize(900, 640);
    app->OnCommand(CmdCoronal);
    app->OnCommand(CmdShowTree);
    app->OnCommand(CmdRadiological);
    // Settle lets queued events finish before the split ratio is set and before the run ends.
    Settle();
    app->sectionSplit()->SetRatio(0.6f);
    // The folder of a set loaded through the menu.
    std::filesystem::create_directory(folder.File("sets"));
    // The set file holds only its header line; the test needs only its folder to be remembered.
    const std::string set = folder.File("sets/none.tnvs");
    Write(set, "Torsanel Visibility Set 1\r\n");
    // The chooser answers the load dialog with this path instead of asking.
    chooser.loadAnswer = QString::fromStdString(set);
    app->mainWindow()->FindCommand(CmdLoadVisibleSet)->trigger();
    Settle();
    // The size and background of a picture saved.
    chooser.pictureAnswer = {QString::fromStdString(folder.File("sets/view.png")), 3, true};
    app->mainWindow()->FindCommand(CmdSavePicture)->trigger();
    Settle();
    // The settings file is written as the application is destroyed, so the file must exist only
    // after reset.
    app.reset();
    ASSERT_TRUE(std::filesystem::exists(file)) << "written when the program ends";

    // Cleared so that only the dialog opened in the second run is counted.
    chooser.folders.clear();
    Start(kSampleDir);
    ASSERT_TRUE(started);
    EXPECT_EQ(app->mainWindow()->size(), QSize(900, 640));
    EXPECT_FLOAT_EQ(app->sectionSplit()->GetRatio(), 0.6f);
    EXPECT_TRUE(app->sectionWindow()->isVisible()) << "the section view open as it was left";
    EXPECT_TRUE(app->selectionWindow()->IsTreeMode());
    EXPECT_EQ(app->sectionWindow()->Orientation(), SectionOrientation::Coronal);
    EXPECT_TRUE(app->sectionWindow()->CoronalButton()->IsChecked());
    EXPECT_TRUE(app->sectionWindow()->IsRadiological());
    EXPECT_TRUE(app->mainWindow()->FindCommand(CmdRadiological)->isChecked());
    // An empty answer cancels the load, so only the folder the dialog opened in gets recorded.
    chooser.loadAnswer.clear();
    app->mainWindow()->FindCommand(CmdLoadVisibleSet)->trigger();
    Settle();
    ASSERT_EQ(chooser.folders.size(), 1u);
    EXPECT_EQ(chooser.folders[0], QString::fromStdString(folder.File("sets")));
    chooser.pictureAnswer = {};
    // pictureStarts records the options each picture dialog opened with, and is cleared so only
    // this run's entry remains.
    chooser.pictureStarts.clear();
    app->mainWindow()->FindCommand(CmdSavePicture)->trigger();
    Settle();
    const std::vector<PictureOptions> remembered{PictureOptions{3, true}};
    EXPECT_EQ(chooser.pictureStarts, remembered);
}

TEST_F(SettingsTest, ADamagedFileGivesTheDefaultsAndIsWrittenAfresh) {
    std::filesystem::create_directory(folder.File("config"));
    Write(file,
          std::string("[window]\ngeometry=@ByteArray(\x01\x02)\nviewsBesideListShare=7\n\0\0garbage", 60));
    Start(kSampleDir);
    ASSERT_TRUE(started);
    EXPECT_TRUE(sink.messages.empty()) << "nothing to tell: the defaults serve";
    // The default ratio is used rather than the 7 in the file.
    EXPECT_FLOAT_EQ(app->sectionSplit()->GetRatio(), 1.0f);
    EXPECT_FALSE(app->selectionWindow()->IsTreeMode());
    // Tree mode is changed after the damaged start, so the rewritten file has something to show.
    app->OnCommand(CmdShowTree);
    app.reset();
    EXPECT_TRUE(ViewerSettings(QString::fromStdString(file)).Read().treeMode) << "the next run remembers";
}

TEST_F(SettingsTest, AWindowPlaceThatCannotBeUsedGivesTheUsualWindow) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // For example, an available area of 1920 by 1040 gives a usual size of 1536 by 832.
    const QSize usual = screen.size() * 4 / 5;
    // A window 700 by 500 placed 40 pixels inside the available area, which must come back
    // unchanged.
    const QByteArray usable = Geometry(QRect(screen.topLeft() + QPoint(40, 40), QSize(700, 500)));
    struct Case {
        const char* what;
        QByteArray geometry;
        QSize size; // the window's size at start
    };
    const Case cases[] = {
        {"usable", usable, QSize(700, 500)},
        {"negative size", Geometry(QRect(100, 100, -800, -600)), usual},
        {"huge", Geometry(QRect(0, 0, 100000, 80000)), usual},
        // Qt moves these onto the screen, their size kept.
        {"off the screen", Geometry(QRect(screen.right() + 5000, screen.bottom() + 5000, 800, 600)),
         QSize(800, 600)},
        {"title bar above the screen", Geometry(QRect(screen.left(), screen.top() - 400, 800, 600)),
         QSize(800, 600)},
        {"too small", Geometry(QRect(screen.topLeft() + QPoint(40, 40), QSize(1, 19))), usual},
        {"truncated", usable.left(30), usual},
    };
    // The config folder is made once; each case then replaces the file inside it.
    std::filesystem::create_directory(folder.File("config"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each file holds only a [window] section with the geometry line, so nothing else differs
        // between cases.
        Write(file, "[window]\n" + GeometryLine(c.geometry));
        Start(kSampleDir);
        ASSERT_TRUE(started);
        EXPECT_EQ(app->mainWindow()->size(), c.size);
        // Whatever size it ends with, the window's top-left corner has to lie on the available
        // screen.
        EXPECT_TRUE(screen.contains(app->mainWindow()->geometry().topLeft()))
            << app->mainWindow()->geometry().x() << ", " << app->mainWindow()->geometry().y();
        // The 3D view has to keep some room inside whatever size the window ends with.
        EXPECT_GT(app->view()->width(), 100);
        EXPECT_GT(app->view()->height(), 100);
        // Ending the run writes the file again; the next case overwrites it before the next start.
        app.reset();
    }
}

// An application built without settings must leave the user configuration folder empty.
TEST(SettingsOff, AnApplicationWithoutSettingsWritesNothing) {
    test::TempDir config;
    // Pointing the user configuration folder at an empty temporary folder makes any write to the
    // usual settings location land where it can be seen.
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config.Path().string()));
    {
        test::RecordingSink sink;
        test::AnsweringChooser chooser;
        Application app(sink, chooser);
        app.UseDataDirectory(test::kSampleDir);
        ASSERT_TRUE(app.Init());
        // A remembered choice is changed, so a write would have something to store.
        app.OnCommand(CmdShowTree);
        Settle();
    }
    // The variable is restored before checking, so later tests see the normal environment.
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_TRUE(std::filesystem::is_empty(config.Path()));
}

} // namespace
} // namespace torsanel
