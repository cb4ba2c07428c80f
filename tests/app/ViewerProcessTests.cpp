// The viewer as a user starts it: a process, from a folder that is not its own.
#include "support/SampleDirectory.h"
#include "support/TempDir.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace torsanel {
namespace {

struct ViewerRun {
    int exitCode = -1;
    QString errors;
    QString output;
};

// Where the viewer runs: on the display the tests have, or on a machine without any (no X server,
// no Wayland, no platform chosen), as a batch job would.
enum class Display { Present, None };

// Starts the viewer with --no-settings unless remembering is what is tested, and always with a
// settings folder of its own, so that no test reads or writes the user's settings.
ViewerRun StartViewer(const QStringList& arguments, const QString& workingFolder, bool remember = false,
                      const QString& configFolder = {}, Display display = Display::Present) {
    static test::TempDir ownConfig;
    QProcess viewer;
    viewer.setWorkingDirectory(workingFolder);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                       configFolder.isEmpty() ? QString::fromStdString(ownConfig.Path().string())
                                              : configFolder);
    if (display == Display::None) {
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QString::fromLatin1(name));
        // A login's own runtime folder, which Qt's offscreen platform asks for (and warns without).
        static test::TempDir runtime;
        std::filesystem::permissions(runtime.Path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"),
                           QString::fromStdString(runtime.Path().string()));
    }
    viewer.setProcessEnvironment(environment);
    viewer.start(QStringLiteral(TORSANEL_VIEWER),
                 remember ? arguments : QStringList{QStringLiteral("--no-settings")} + arguments);
    EXPECT_TRUE(viewer.waitForFinished(120000)) << "the viewer did not finish";
    return {viewer.exitStatus() == QProcess::NormalExit ? viewer.exitCode() : -1,
            QString::fromLocal8Bit(viewer.readAllStandardError()),
            QString::fromLocal8Bit(viewer.readAllStandardOutput())};
}

// Share of the pixels in r that are darker than the pale background of the 3D view.
double DarkShare(const QImage& image, const QRect& r) {
    int dark = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x)
            dark += qGray(image.pixel(x, y)) < 200;
    }
    return static_cast<double>(dark) / (r.width() * r.height());
}

// Share of the pixels in r that are clearly red: the selected structure's tint.
double RedShare(const QImage& image, const QRect& r) {
    int red = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            red += c.red() > c.green() + 60 && c.red() > c.blue() + 60;
        }
    }
    return static_cast<double>(red) / (r.width() * r.height());
}

TEST(ViewerProcess, AScreenshotShowsTheModelFromAnyWorkingFolder) {
    test::TempDir elsewhere;
    const QString picture = QString::fromStdString(elsewhere.File("window.png"));
    // The data files are found beside the program, not in the working folder.
    const ViewerRun run =
        StartViewer({"--screenshot", picture}, QString::fromStdString(elsewhere.Path().string()));
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QImage image(picture);
    ASSERT_FALSE(image.isNull());
    // The middle of the 3D view (the left three quarters, above the information pane) holds the body.
    const QRect middle(image.width() * 3 / 16, image.height() / 6, image.width() * 3 / 8, image.height() / 3);
    EXPECT_GT(DarkShare(image, middle), 0.01) << "the 3D pane is blank";
}

TEST(ViewerProcess, FailuresExitWithTheirStatus) {
    test::TempDir empty;
    const QString folder = QString::fromStdString(empty.Path().string());
    const ViewerRun missing = StartViewer({"--data-dir", folder, "--screenshot", folder + "/x.png"}, folder);
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.errors.contains("Torsanel.TND")) << missing.errors.toStdString();

    const ViewerRun bad = StartViewer({"--no-such-option"}, folder);
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_TRUE(bad.errors.contains("--screenshot")) << "the help follows the complaint";

    EXPECT_EQ(StartViewer({"--help"}, folder).exitCode, 0);
}

TEST(ViewerProcess, StartsWithAVisibilitySetAndFailsOnOneItCannotLoad) {
    test::TempDir folder;
    const QString working = QString::fromStdString(folder.Path().string());
    const QString picture = QString::fromStdString(folder.File("window.png"));

    // The header alone: every structure hidden, the 3D view empty.
    {
        std::ofstream(folder.File("none.tnvs"), std::ios::binary) << "Torsanel Visibility Set 1\r\n";
        const ViewerRun run = StartViewer({"--set", "none.tnvs", "--screenshot", picture}, working);
        ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
        const QImage image(picture);
        ASSERT_FALSE(image.isNull());
        const QRect view(image.width() * 3 / 16, image.height() / 6, image.width() * 3 / 8,
                         image.height() / 3);
        EXPECT_EQ(DarkShare(image, view), 0.0) << "every structure hidden";
    }
    // A set of another model is refused: a message naming the file, and the run fails.
    for (const char* name : {"femurs.tnvs", "missing.tnvs"}) {
        SCOPED_TRACE(name);
        if (std::string(name) == "femurs.tnvs")
            std::ofstream(folder.File(name), std::ios::binary) << "Torsanel Visibility Set 1\r\nfemur\r\n";
        const ViewerRun run = StartViewer({"--set", name, "--screenshot", picture}, working);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.errors.contains(QStringLiteral("Failed to load visibility set ") + name))
            << run.errors.toStdString();
    }
}

TEST(ViewerProcess, APictureShowsTheViewAndTheSelectionTheCommandLineGives) {
    test::TempDir folder;
    const QString working = QString::fromStdString(folder.Path().string());
    const QString picture = QString::fromStdString(folder.File("view.png"));
    const QRect all(0, 0, 320, 240);
    // Everything hidden by a view: an empty picture.
    std::ofstream(folder.File("none.tnview"), std::ios::binary)
        << R"({"format": "torsanel-view", "version": 1, "visible": []})";
    ViewerRun run =
        StartViewer({"--view", "none.tnview", "--picture", picture, "--size", "320x240"}, working);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(DarkShare(QImage(picture), all), 0.0) << "every structure hidden";
    // The heart selected (drawn red) and framed fills much of the picture.
    run = StartViewer({"--select", "Heart", "--frame", "--picture", picture, "--size", "320x240"}, working);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_GT(RedShare(QImage(picture), all), 0.05);
    // A view file that cannot be opened fails the run.
    run = StartViewer({"--view", "missing.tnview", "--picture", picture}, working);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.contains("missing.tnview")) << run.errors.toStdString();
}

TEST(ViewerProcess, APictureCutsTheBodyAsTheViewFileSays) {
    test::TempDir folder;
    const QString working = QString::fromStdString(folder.Path().string());
    const QRect all(0, 0, 320, 240);
    // A coronal cut through the middle of the body: from the front, the part in front is taken away.
    const auto picture = [&](const char* cut) {
        const std::string name = std::string(cut) + ".tnview";
        std::ofstream(folder.File(name), std::ios::binary)
            << R"({"format": "torsanel-view", "version": 1, "section": {"orientation": "coronal", "cut3d": )"
            << cut << "}}";
        const QString out = QString::fromStdString(folder.File(std::string(cut) + ".png"));
        const ViewerRun run = StartViewer(
            {"--view", QString::fromStdString(name), "--picture", out, "--size", "320x240"}, working);
        EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
        return QImage(out);
    };
    const QImage whole = picture("false");
    const QImage cut = picture("true");
    ASSERT_FALSE(whole.isNull());
    ASSERT_FALSE(cut.isNull());
    int differing = 0;
    for (int y = 0; y < all.height(); ++y) {
        for (int x = 0; x < all.width(); ++x)
            differing += whole.pixel(x, y) != cut.pixel(x, y) ? 1 : 0;
    }
    EXPECT_GT(differing, all.width() * all.height() / 50) << "the picture shows the cut body";
}

TEST(ViewerProcess, StartsWithAViewAndFailsOnOneItCannotOpen) {
    test::TempDir folder;
    const QString working = QString::fromStdString(folder.Path().string());
    const QString picture = QString::fromStdString(folder.File("window.png"));
    // Nothing shown, so the 3D view is empty; names the model lacks are no failure.
    std::ofstream(folder.File("none.tnview"), std::ios::binary)
        << R"({"format": "torsanel-view", "version": 1, "visible": ["a horse"], "selected": ["Heart"]})";
    ViewerRun run = StartViewer({"--view", "none.tnview", "--frame", "--screenshot", picture}, working);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QImage image(picture);
    ASSERT_FALSE(image.isNull());
    const QRect view(image.width() * 3 / 16, image.height() / 6, image.width() * 3 / 8, image.height() / 3);
    EXPECT_EQ(DarkShare(image, view), 0.0) << "every structure hidden";

    std::ofstream(folder.File("bad.tnview"), std::ios::binary) << "{\"format\": \"torsanel-view\"";
    for (const char* name : {"bad.tnview", "missing.tnview"}) {
        SCOPED_TRACE(name);
        run = StartViewer({"--view", name, "--screenshot", picture}, working);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.errors.contains(QString::fromLatin1(name))) << run.errors.toStdString();
    }
    // A structure selected (drawn red) and framed from the command line fills much of the 3D view;
    // selected alone, it is a small part of the whole body.
    const QRect view3d(0, image.height() / 10, image.width() * 7 / 10, image.height() * 9 / 20);
    run = StartViewer({"--select", "Heart", "--screenshot", picture}, working);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const double unframed = RedShare(QImage(picture), view3d);
    run = StartViewer({"--select", "Heart", "--frame", "--screenshot", picture}, working);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const double framed = RedShare(QImage(picture), view3d);
    EXPECT_LT(unframed, 0.01);
    EXPECT_GT(framed, 0.05);
    EXPECT_GT(framed, unframed * 10) << "framed, the heart is many times larger";
}

TEST(ViewerProcess, NoSettingsAndScreenshotRunsLeaveTheSettingsFileAlone) {
    test::TempDir folder, config;
    const QString working = QString::fromStdString(folder.Path().string());
    const QString configFolder = QString::fromStdString(config.Path().string());
    const QString picture = QString::fromStdString(folder.File("window.png"));
    const std::string file = config.File("Torsanel/Torsanel.ini");

    ViewerRun run = StartViewer({"--screenshot", picture}, working, false, configFolder);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(std::filesystem::is_empty(config.Path())) << "--no-settings writes nothing";
    run = StartViewer({"--screenshot", picture}, working, true, configFolder);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(std::filesystem::is_empty(config.Path())) << "a picture-only run writes nothing";

    // A damaged file: the start goes on with the defaults, and the file is as it was.
    std::filesystem::create_directories(config.File("Torsanel"));
    const std::string damaged("[window]\ngeometry=@ByteArray(\x01)\n\0\0\xff not settings", 40);
    std::ofstream(file, std::ios::binary) << damaged;
    run = StartViewer({"--screenshot", picture}, working, true, configFolder);
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_FALSE(run.errors.contains("torsanel:")) << "no message: " << run.errors.toStdString();
    QFile kept(QString::fromStdString(file));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll().toStdString(), damaged);
}

TEST(ViewerProcess, APictureRunDrawsOnlyTheView) {
    test::TempDir folder;
    const QString working = QString::fromStdString(folder.Path().string());
    const QString picture = QString::fromStdString(folder.File("body.png"));
    {
        const ViewerRun run = StartViewer({"--picture", picture, "--size", "320x400"}, working);
        ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
        const QImage image(picture);
        ASSERT_EQ(image.size(), QSize(320, 400));
        // The body in the middle, the view's pale background at the edges: no menu, panes or buttons.
        EXPECT_GT(DarkShare(image, QRect(120, 100, 80, 200)), 0.05);
        EXPECT_EQ(DarkShare(image, QRect(0, 0, 320, 40)), 0.0);
        EXPECT_EQ(DarkShare(image, QRect(0, 0, 40, 400)), 0.0) << "no buttons down the left edge";
    }
    {
        const ViewerRun run = StartViewer({"--picture", picture, "--transparent"}, working);
        ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
        const QImage image(picture);
        ASSERT_EQ(image.size(), QSize(1024, 768)) << "the default size";
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(image.pixel(512, 300)), 255) << "the body is opaque";
    }
    // Every structure hidden by a set: the background alone.
    std::ofstream(folder.File("none.tnvs"), std::ios::binary) << "Torsanel Visibility Set 1\r\n";
    {
        const ViewerRun run =
            StartViewer({"--set", "none.tnvs", "--picture", picture, "--size", "200x100"}, working);
        ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
        EXPECT_EQ(DarkShare(QImage(picture), QRect(0, 0, 200, 100)), 0.0);
    }
}

TEST(ViewerProcess, AFailedPictureRunSaysWhyAndExitsWithOne) {
    test::TempDir folder;
    const QString working = QString::fromStdString(folder.Path().string());
    struct Case {
        QStringList arguments;
        const char* told;
    };
    const Case cases[] = {
        {{"--picture", working + "/no/such/folder/x.png"}, "no/such/folder/x.png"},
        {{"--picture", "x.png", "--size", "10x"}, "--size"},
        {{"--picture", "x.png", "--set", "missing.tnvs"}, "missing.tnvs"},
        {{"--data-dir", working, "--picture", "x.png"}, "Torsanel.TND"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const ViewerRun run = StartViewer(c.arguments, working);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.errors.contains(QString::fromUtf8(c.told))) << run.errors.toStdString();
    }
    EXPECT_FALSE(QFile::exists(working + "/x.png"));
}

// Every file the viewer reads or writes on anyone's word, as a FIFO or a link to a device: the run ends
// at once with the file's name and the reason, and the special file is left as it was.
TEST(ViewerProcess, SpecialFilesAreRefusedWithTheReasonAndNeverWaitedOn) {
    const std::string sample = test::SampleDirectory();
    if (!std::filesystem::exists(sample + "/Torsanel.TND"))
        GTEST_SKIP() << "the sample body is not built";
    namespace fs = std::filesystem;
    const auto fifo = [](const std::string& path) { return mkfifo(path.c_str(), 0600) == 0; };
    const auto zero = [](const std::string& path) { return symlink("/dev/zero", path.c_str()) == 0; };
    const auto null = [](const std::string& path) { return symlink("/dev/null", path.c_str()) == 0; };
    struct Case {
        const char* what;
        const char* file; // made special, in the model folder, the settings folder or the working folder
        std::function<bool(const std::string&)> make;
        QStringList arguments;
        const char* reason;
        int exitCode = 1; // -1: a run that may go on without the file
        bool remember = false;
    };
    const Case cases[] = {
        {"a view file that is a FIFO",
         "v.tnview",
         fifo,
         {"--view", "v.tnview", "--picture", "p.png"},
         "FIFO"},
        {"a set that is a FIFO", "s.tnvs", fifo, {"--set", "s.tnvs", "--picture", "p.png"}, "FIFO"},
        {"a set that is a link to /dev/zero",
         "s.tnvs",
         zero,
         {"--set", "s.tnvs", "--picture", "p.png"},
         "device"},
        {"the model file as a FIFO",
         "model/Torsanel.TND",
         fifo,
         {"--data-dir", "model", "--picture", "p.png"},
         "FIFO"},
        {"the node list as a FIFO",
         "model/NodeTree.txt",
         fifo,
         {"--data-dir", "model", "--picture", "p.png"},
         "FIFO",
         -1},
        {"the node list as a link to /dev/zero",
         "model/NodeTree.txt",
         zero,
         {"--data-dir", "model", "--picture", "p.png"},
         "device",
         -1},
        {"a screenshot onto a FIFO", "shot.png", fifo, {"--screenshot", "shot.png"}, "FIFO"},
        {"a picture onto a link to /dev/null", "p.png", null, {"--picture", "p.png"}, "device"},
        {"the settings file as a FIFO",
         "config/Torsanel/Torsanel.ini",
         fifo,
         {"--screenshot", "shot.png"},
         "",
         0,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir folder;
        fs::create_directories(folder.File("model"));
        fs::create_directories(folder.File("config/Torsanel"));
        for (const auto& entry : fs::directory_iterator(sample))
            fs::create_symlink(entry.path(), folder.File("model/" + entry.path().filename().string()));
        const std::string special = folder.File(c.file);
        fs::remove(special);
        ASSERT_TRUE(c.make(special));
        const fs::file_status before = fs::symlink_status(special);
        QElapsedTimer clock;
        clock.start();
        const ViewerRun run = StartViewer(c.arguments, QString::fromStdString(folder.Path().string()),
                                          c.remember, QString::fromStdString(folder.File("config")));
        EXPECT_LT(clock.elapsed(), 60000) << "the run waited";
        if (c.exitCode >= 0) {
            EXPECT_EQ(run.exitCode, c.exitCode) << run.errors.toStdString();
        }
        // The settings are no file to refuse: the defaults are used and the run draws.
        if (!c.remember) {
            EXPECT_TRUE(run.errors.contains(QString::fromUtf8(c.reason))) << run.errors.toStdString();
            EXPECT_TRUE(run.errors.contains(QString::fromStdString(fs::path(c.file).filename().string())))
                << run.errors.toStdString();
        }
        EXPECT_EQ(fs::symlink_status(special).type(), before.type()) << "the special file is as it was";
    }
}

TEST(ViewerProcess, CommandLineRunsSayOnStandardErrorWhatTheModelLacks) {
    test::TempDir folder;
    const QString working = QString::fromStdString(folder.Path().string());
    const QString picture = QString::fromStdString(folder.File("p.png"));
    // Names the model lacks are no failure, but said where a script reads them.
    for (const char* run : {"--picture", "--screenshot"}) {
        SCOPED_TRACE(run);
        const ViewerRun result = StartViewer({"--select", "nonexistent thing", run, picture}, working);
        EXPECT_EQ(result.exitCode, 0) << result.errors.toStdString();
        EXPECT_TRUE(result.errors.contains("\"nonexistent thing\"")) << result.errors.toStdString();
    }
    // A view of another model is refused: the run fails, names the file and says why.
    std::ofstream(folder.File("bp3d.tnview"), std::ios::binary)
        << R"({"format": "torsanel-view", "version": 1, "model": "BodyParts3D",
              "visible": ["left femur", "liver"], "selected": ["liver"]})";
    for (const char* run : {"--picture", "--screenshot"}) {
        SCOPED_TRACE(run);
        const ViewerRun result = StartViewer({"--view", "bp3d.tnview", run, picture}, working);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(result.errors.contains("bp3d.tnview: it names no structure of this model"))
            << result.errors.toStdString();
    }
}

// `torsanel FILE`: the file's content says what it is, whatever its name.
TEST(ViewerProcess, OpensAFileOfEachKindByWhatItHoldsAndRefusesOthersSayingWhy) {
    test::TempDir folder;
    const QString working = QString::fromStdString(folder.Path().string());
    const QString picture = QString::fromStdString(folder.File("p.png"));
    std::ofstream(folder.File("liver view"), std::ios::binary)
        << R"({"format": "torsanel-view", "version": 1, "visible": ["Liver"], "selected": ["Liver"], "frame": true})";
    std::ofstream(folder.File("nothing.json"), std::ios::binary) << "Torsanel Visibility Set 1\r\n";
    std::ofstream(folder.File("junk.tnview"), std::ios::binary) << "\x89PNG\r\n\x1a\n not a view";
    const QString sampleFolder = QFileInfo(QStringLiteral(TORSANEL_VIEWER)).absolutePath();

    const auto draw = [&](const QString& file) {
        QFile::remove(picture);
        const ViewerRun run = StartViewer({file, "--picture", picture, "--size", "200x150"}, working);
        EXPECT_EQ(run.exitCode, 0) << file.toStdString() << ": " << run.errors.toStdString();
        return QImage(picture);
    };
    // A view file without an extension: the liver alone, selected and framed, fills the view in red.
    EXPECT_GT(RedShare(draw("liver view"), QRect(50, 40, 100, 70)), 0.3);
    // A visibility set named .json: everything hidden.
    EXPECT_EQ(DarkShare(draw("nothing.json"), QRect(0, 0, 200, 150)), 0.0);
    // A model folder, and its model file: the whole body.
    EXPECT_GT(DarkShare(draw(sampleFolder), QRect(80, 20, 40, 110)), 0.05);
    EXPECT_GT(DarkShare(draw(sampleFolder + "/Torsanel.TND"), QRect(80, 20, 40, 110)), 0.05);

    struct Refused {
        QString file;
        const char* reason;
    };
    const Refused refused[] = {
        {"junk.tnview", "neither a view file, a visibility set nor a model folder"},
        {"missing.tnvs", "no such file"},
        {working, "holds no model"},
    };
    for (const Refused& r : refused) {
        QFile::remove(picture);
        const ViewerRun run = StartViewer({r.file, "--picture", picture}, working);
        EXPECT_EQ(run.exitCode, 1) << r.file.toStdString();
        EXPECT_TRUE(run.errors.contains(r.file)) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(QString::fromUtf8(r.reason))) << run.errors.toStdString();
        EXPECT_FALSE(QFile::exists(picture));
    }
}

TEST(ViewerProcess, WithoutADisplayHelpAndVersionPrintAndAPictureIsDrawn) {
    test::TempDir folder;
    const QString working = QString::fromStdString(folder.Path().string());
    for (const char* option : {"--help", "--version"}) {
        SCOPED_TRACE(option);
        const ViewerRun run = StartViewer({option}, working, false, {}, Display::None);
        EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.isEmpty()) << run.errors.toStdString();
        const char* told = std::string(option) == "--help" ? "--picture" : "Torsanel 0.";
        EXPECT_TRUE(run.output.contains(QString::fromLatin1(told))) << run.output.toStdString();
    }
    EXPECT_TRUE(StartViewer({"--version"}, working).output.startsWith("Torsanel ")) << "the same with one";

    // A picture without any display is the picture the display gives (the same Mesa draws both).
    const QString here = QString::fromStdString(folder.File("here.png"));
    const QString none = QString::fromStdString(folder.File("none.png"));
    const QStringList arguments{"--select", "Heart", "--size", "320x400", "--picture"};
    ViewerRun run = StartViewer(arguments + QStringList{here}, working);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    run = StartViewer(arguments + QStringList{none}, working, false, {}, Display::None);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.isEmpty()) << "a batch job's log stays quiet: " << run.errors.toStdString();
    const QImage withDisplay(here);
    const QImage without(none);
    ASSERT_EQ(without.size(), QSize(320, 400));
    EXPECT_GT(DarkShare(without, QRect(120, 100, 80, 200)), 0.05) << "the body is drawn";
    EXPECT_GT(RedShare(without, QRect(0, 0, 320, 400)), 0.001) << "the heart selected";
    int differing = 0;
    for (int y = 0; y < without.height(); ++y) {
        for (int x = 0; x < without.width(); ++x)
            differing += withDisplay.pixel(x, y) != without.pixel(x, y) ? 1 : 0;
    }
    EXPECT_LT(differing, without.width() * without.height() / 100);

    // The window itself needs a display: one line says so, and the run fails.
    run = StartViewer({"--screenshot", here}, working, false, {}, Display::None);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.contains("needs a display")) << run.errors.toStdString();
    EXPECT_EQ(run.errors.trimmed().count('\n'), 0) << run.errors.toStdString();
}

} // namespace
} // namespace torsanel
