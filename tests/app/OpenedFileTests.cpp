// `torsanel FILE`: what a file is, told by what it holds, and where the start puts it.
#include "app/DataDirectory.h"
#include "app/OpenedFile.h"
#include "app/RunningViewer.h"
#include "app/StartOptions.h"
#include "support/TempDir.h"
#include "support/WaitFor.h"

#include <QDir>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

namespace torsanel {
namespace {

// Checks four start-up pieces: ClassifyOpenedFile, which tells a file's kind from its contents;
// ResolveOpenedFile, which moves a parsed FILE argument into the right start option;
// DefaultDataDirectory, which picks the model folder; and the hand-over of a file from a second
// viewer to a running one. Write and Q are helpers. Write creates the parent folders and writes
// the bytes in binary mode, so CR LF pairs, byte order marks and NUL bytes arrive unchanged.
void Write(const std::string& path, const std::string& content) {
    // std::ofstream creates no folders, so a path such as "model/Torsanel.TND" needs "model" to
    // exist first.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // anything reads it.
    std::ofstream(path, std::ios::binary) << content;
}

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

TEST(OpenedFile, IsToldByWhatItHoldsNotByItsName) {
    test::TempDir dir;
    // The model folder only has to hold this file for the folder checks further down. The case
    // files are written beside it, in dir itself.
    Write(dir.File("model/Torsanel.TND"), "not read here");
    // A folder without the model file, used for the "holds no model" error.
    std::filesystem::create_directories(dir.Path() / "empty folder");
    struct Case {
        const char* name;
        std::string content; // empty: the file is not written
        // nullopt means classification must fail with a non-empty error.
        std::optional<OpenedFileKind> kind;
    };
    // Each name's extension disagrees with its content in some cases. The PNG-like case is built
    // with an explicit length of 11 so that its NUL bytes are kept.
    const Case cases[] = {
        {"view.tnview", R"({"format": "torsanel-view", "version": 1})", OpenedFileKind::ViewFile},
        // Other names, a byte order mark, blanks and comments before the object.
        {"view.json",
         "\xEF\xBB\xBF // a view\n/* of the liver */ {\n \"version\": 1, \"format\": \"torsanel-view\"}",
         OpenedFileKind::ViewFile},
        {"view-without-extension", "{\"format\":\"torsanel-view\",\"version\":2}", OpenedFileKind::ViewFile},
        {"set.tnvs", "Torsanel Visibility Set 1\r\nHeart\r\n", OpenedFileKind::VisibilitySet},
        {"set.txt", "Torsanel Visibility Set 1\nHeart\n", OpenedFileKind::VisibilitySet},
        {"empty-set", "Torsanel Visibility Set 1", OpenedFileKind::VisibilitySet},
        {"set-with-bom.tnview", "\xEF\xBB\xBFTorsanel Visibility Set 1\r\n", OpenedFileKind::VisibilitySet},
        // Look-alikes and garbage, whatever their names promise.
        {"garbage.tnview", std::string("\x89PNG\r\n\x1a\n\0\0\0", 11), std::nullopt},
        {"other.tnview", R"({"format": "another-view", "version": 1})", std::nullopt},
        {"array.tnview", R"([{"format": "torsanel-view"}])", std::nullopt},
        {"later-set.tnvs", "Torsanel Visibility Set 10\r\nHeart\r\n", std::nullopt},
        {"indented-set.tnvs", " Torsanel Visibility Set 1\r\n", std::nullopt},
        {"empty.tnvs", "", std::nullopt},
        {"unclosed-comment.tnview", "/* {\"format\": \"torsanel-view\"}", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::string path = dir.File(c.name);
        // Binary mode keeps the byte order marks and CR LF endings exactly as each case gives
        // them.
        std::ofstream(path, std::ios::binary) << c.content;
        const OpenedFile opened = ClassifyOpenedFile(Q(path));
        // Success and an empty error go together, and failure with a message. The message is
        // printed so a failed case shows why it was refused.
        EXPECT_EQ(opened.error.isEmpty(), c.kind.has_value()) << c.name << ": " << opened.error.toStdString();
        if (c.kind) {
            // The kind is compared only for accepted files, because none is expected on failure.
            EXPECT_EQ(opened.kind, *c.kind) << c.name;
        }
        // Every case, accepted or refused, must get its path back unchanged.
        EXPECT_EQ(opened.path, Q(path)) << c.name;
    }

    // A model folder, given as the folder or as its model file, opens as the folder.
    for (const std::string& given : {dir.File("model"), dir.File("model/"), dir.File("model/Torsanel.TND")}) {
        // Three spellings of one folder: bare, with a trailing slash, and the model file inside
        // it.
        const OpenedFile opened = ClassifyOpenedFile(Q(given));
        EXPECT_TRUE(opened.error.isEmpty()) << given;
        EXPECT_EQ(opened.kind, OpenedFileKind::ModelFolder) << given;
        // Compared as QDir rather than as strings, so "model/" and "model" count as the same
        // folder.
        EXPECT_EQ(QDir(opened.path), QDir(Q(dir.File("model")))) << given;
    }
    EXPECT_TRUE(ClassifyOpenedFile(Q(dir.File("empty folder"))).error.contains("holds no model"));
    // A file that does not exist is refused with its own reason, whatever its extension.
    EXPECT_TRUE(ClassifyOpenedFile(Q(dir.File("missing.tnview"))).error.contains("no such file"));
}

TEST(OpenedFile, GoesWhereTheStartOpensIt) {
    test::TempDir dir;
    // The model folder holds a set, another set lies outside it, and notes.txt holds text that no
    // kind accepts.
    Write(dir.File("model/Torsanel.TND"), "x");
    Write(dir.File("model/mine.tnvs"), "Torsanel Visibility Set 1\r\n");
    Write(dir.File("sets/lungs.tnvs"), "Torsanel Visibility Set 1\r\n");
    Write(dir.File("liver.tnview"), R"({"format": "torsanel-view", "version": 1})");
    Write(dir.File("notes.txt"), "a note");
    const QString model = Q(dir.File("model"));

    struct Case {
        QStringList arguments;
        QString dataDirectory, view, visibilitySet;
        // Refused cases expect no option values, only an error.
        bool refused = false;
    };
    const Case cases[] = {
        {{"torsanel", Q(dir.File("liver.tnview"))}, "", Q(dir.File("liver.tnview")), ""},
        {{"torsanel", Q(dir.File("model"))}, model, "", ""},
        // A set lying in a model folder opens on that model, one elsewhere on the default model or
        // on --data-dir.
        {{"torsanel", Q(dir.File("model/mine.tnvs"))}, model, "", Q(dir.File("model/mine.tnvs"))},
        {{"torsanel", Q(dir.File("sets/lungs.tnvs"))}, "", "", Q(dir.File("sets/lungs.tnvs"))},
        {{"torsanel", "--data-dir", "/m", Q(dir.File("model/mine.tnvs"))},
         "/m",
         "",
         Q(dir.File("model/mine.tnvs"))},
        {{"torsanel", Q(dir.File("notes.txt"))}, "", "", "", true},
        {{"torsanel", Q(dir.File("liver.tnview")), "--view", "other.tnview"}, "", "", "", true},
        {{"torsanel", Q(dir.File("model")), "--data-dir", "/m"}, "", "", "", true},
        {{"torsanel", Q(dir.File("sets/lungs.tnvs")), "--set", "b.tnvs"}, "", "", "", true},
    };
    for (const Case& c : cases) {
        // Parsing must accept every case. Any refusal comes from ResolveOpenedFile, which returns
        // false and writes options.error.
        StartOptions options = ParseStartOptions(c.arguments);
        const std::string name = c.arguments.join(' ').toStdString();
        // ASSERT stops the test here, so resolution is never checked on a failed parse.
        ASSERT_TRUE(options.error.isEmpty()) << name;
        EXPECT_EQ(ResolveOpenedFile(options), !c.refused) << name;
        if (c.refused) {
            // The message names the file and the reason.
            EXPECT_TRUE(options.error.contains(c.arguments[1])) << options.error.toStdString();
            continue;
        }
        // For example, model/mine.tnvs gives the model folder as dataDirectory plus the set. With
        // --data-dir /m, /m stays and only the set is taken from the file.
        EXPECT_EQ(options.dataDirectory, c.dataDirectory) << name;
        EXPECT_EQ(options.view, c.view) << name;
        EXPECT_EQ(options.visibilitySet, c.visibilitySet) << name;
    }
    // Two FILE arguments are refused by the parser itself, before any resolution.
    EXPECT_FALSE(ParseStartOptions({"torsanel", "a.tnview", "b.tnvs"}).error.isEmpty()) << "two files";
    EXPECT_TRUE(StartOptionsHelp().contains("FILE"));
}

TEST(DataDirectory, IsBesideTheProgramElseTheInstalledSampleBody) {
    test::TempDir prefix;
    std::filesystem::create_directories(prefix.Path() / "bin");
    const QString bin = Q(prefix.File("bin"));
    // Neither place holds a model, so the answer is the program's folder with one trailing slash.
    EXPECT_EQ(DefaultDataDirectory(bin), bin + "/") << "nothing anywhere: the program's folder, to name it";
    Write(prefix.File("share/torsanel/Torsanel.TND"), "x");
    // A model in prefix/share/torsanel is found from prefix/bin.
    EXPECT_EQ(DefaultDataDirectory(bin), Q(prefix.File("share/torsanel/")));
    Write(prefix.File("bin/Torsanel.TND"), "x");
    // The folder is given with a trailing slash here, and the answer still ends in a single one.
    EXPECT_EQ(DefaultDataDirectory(bin + "/"), bin + "/") << "a model beside the program comes first";
}

// The hand-over between a second viewer and the running one, over the real local socket.
TEST(RunningViewer, OpensAHandedFileWhenItsUserWantsIt) {
    // The name comes from the settings file path. The process id keeps test runs apart.
    const QString name =
        RunningViewerName(QStringLiteral("/tmp/test-%1.ini").arg(QCoreApplication::applicationPid()));
    // A different settings file gives a different name, so two setups never share a viewer.
    EXPECT_NE(name, RunningViewerName("/tmp/other.ini"));
    // No server listens yet, so the hand-over reports NoViewer within its 1000 ms.
    EXPECT_EQ(HandToRunningViewer(name, "/a.tnview", 1000), HandOver::NoViewer) << "nobody listens yet";

    // answer decides whether the user accepts. asked records every offered path, and opened
    // records only the accepted ones.
    bool answer = true;
    QStringList asked, opened;
    RunningViewerServer server(
        name,
        [&](const QString& path) {
            asked << path;
            return answer;
        },
        [&](const QString& path) { opened << path; });
    ASSERT_TRUE(server.Listen());
    RunningViewerServer second(
        name, [](const QString&) { return true; }, [](const QString&) {});
    // While the first server holds the name, a second one cannot listen on it.
    EXPECT_FALSE(second.Listen()) << "a running viewer keeps its name";

    // The second viewer waits in its own thread while this one's loop answers, as two processes would.
    for (const bool wanted : {true, false}) {
        // Two rounds: accepted, then declined.
        answer = wanted;
        HandOver result = HandOver::NoViewer;
        // Atomic because the other thread writes it while this thread polls it.
        std::atomic<bool> finished = false;
        std::thread other([&] {
            // The path contains a space, to show it arrives whole.
            result = HandToRunningViewer(name, "/files/liver view.tnview", 10000);
            finished = true;
        });
        // 15000 ms is longer than the client's 10000 ms limit, so a hand-over that times out still
        // finishes and shows up as a wrong result.
        const bool done = test::WaitFor([&] { return finished.load(); }, 15000);
        // Joined before the ASSERT: a std::thread still joinable when destroyed would end the
        // program.
        other.join();
        ASSERT_TRUE(done);
        EXPECT_EQ(result, wanted ? HandOver::Opened : HandOver::Declined);
    }
    // The user was asked both times, once per round.
    EXPECT_EQ(asked, QStringList({"/files/liver view.tnview", "/files/liver view.tnview"}));
    // Opening may happen after the reply, so the test waits up to 2 s. The check below gives the
    // verdict.
    test::WaitFor([&] { return !opened.isEmpty(); }, 2000);
    EXPECT_EQ(opened, QStringList({"/files/liver view.tnview"})) << "opened only when the user wanted";
}

} // namespace
} // namespace torsanel
