/*
 * Tests saving and loading visibility set files. A set is a header line followed by the names of
 * the visible named nodes, sorted by bytes and ended with CR LF. Loading shows exactly the listed
 * named nodes and counts names the model lacks; a refused or unreadable file changes no flag.
 * Saving keeps the previous file when a write fails, writes through symbolic links, keeps
 * permissions, and leaves no extra files in the folder, which FilesIn checks.
 */
#include "SelectionFixtures.h"

#include "selection/VisibilitySet.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace torsanel {
namespace {

using test::ReadFile;
using test::TempDir;
using test::TestModel;
using test::WriteFile;
using Names = std::vector<std::string>;

// 27 bytes: the 25 header characters and CR LF.
const std::string kHeader = "Torsanel Visibility Set 1\r\n";

// Sorted so that a listing can be compared directly with an expected vector.
std::vector<std::string> FilesIn(const TempDir& dir) {
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(dir.Path()))
        names.push_back(item.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(VisibilitySet, SavingListsTheVisibleNamedNodesInByteOrder) {
    TestModel model;
    TempDir dir;
    const std::string path = dir.File("set.tnvs");
    ASSERT_EQ(SaveVisibilitySet(model.root, path).Message(), "");
    // Skin is visible but never written, since it cannot be named.
    EXPECT_EQ(ReadFile(path), kHeader + "Bone\r\nGall\r\nHeart\r\nLiver\r\nLung\r\nSpleen\r\n");

    model["Heart"].visible = false;
    model["Gall"].visible = false;
    ASSERT_EQ(SaveVisibilitySet(model.root, path).Message(), "");
    EXPECT_EQ(ReadFile(path), kHeader + "Bone\r\nLiver\r\nLung\r\nSpleen\r\n");
    EXPECT_EQ(FilesIn(dir), Names{"set.tnvs"});
}

TEST(VisibilitySet, SaveThenLoadReproducesEveryNamedFlag) {
    TestModel model;
    TempDir dir;
    const std::string path = dir.File("set.tnvs");
    const Names named = {"Bone", "Gall", "Heart", "Liver", "Lung", "Spleen"};
    // All 64 combinations of the six named flags; Skin follows bit 0.
    for (unsigned mask = 0; mask < (1u << named.size()); ++mask) {
        for (std::size_t i = 0; i < named.size(); ++i)
            model[named[i]].visible = (mask >> i) & 1;
        const bool skin = mask & 1;
        model["Skin"].visible = skin;
        const Names before = model.Visible();
        ASSERT_EQ(SaveVisibilitySet(model.root, path).Message(), "");
        // Flipping every flag before the load means a load that changed nothing would fail the
        // comparison.
        for (const auto& item : model.nodes)
            item.second->visible = !item.second->visible;
        ASSERT_EQ(LoadVisibilitySet(model.root, path).file.Message(), "");
        // Skin cannot be named, so the load leaves it as the flip left it.
        model["Skin"].visible = !model["Skin"].visible;
        EXPECT_EQ(model.Visible(), before) << mask;
        model["Skin"].visible = skin;
    }
}

struct LoadCase {
    const char* what;
    std::string content;
    Names visible;            // empty when the file is refused
    std::size_t notFound = 0; // names the model lacks, when loaded
    const char* refusal = ""; // the reason, when refused
};

const char* const kNotASet = "it is not a Torsanel visibility set";
const char* const kAnotherModel = "it names no structure of this model";

// Skin stays visible in every accepted case, because the load cannot name it; Heart starts hidden,
// so a file that lists it shows it.
const LoadCase kLoadCases[] = {
    {"only the header hides every named node", kHeader, {"Skin"}},
    {"a header without line end", "Torsanel Visibility Set 1", {"Skin"}},
    {"only empty lines name nothing either", kHeader + "\r\n\n", {"Skin"}},
    {"LF line ends", "Torsanel Visibility Set 1\nHeart\nLung\n", {"Heart", "Lung", "Skin"}},
    {"CR LF line ends", kHeader + "Heart\r\nLung\r\n", {"Heart", "Lung", "Skin"}},
    {"lines naming nothing change nothing more; each missing name counts once",
     kHeader + "Kidney\r\nLung \r\n\r\n heart\r\nHeart\r\nHeart\r\nSkin\r\nKidney\r\n",
     {"Heart", "Skin"},
     4},
    {"a line too long is skipped and reading goes on",
     kHeader + std::string(600, 'x') + "\r\nGall",
     {"Gall", "Skin"},
     1},
    {"an empty file", "", {}, 0, kNotASet},
    {"a header with a trailing space", "Torsanel Visibility Set 1 \r\nHeart\r\n", {}, 0, kNotASet},
    {"a header with a leading space", " Torsanel Visibility Set 1\r\nHeart\r\n", {}, 0, kNotASet},
    {"another version", "Torsanel Visibility Set 2\r\nHeart\r\n", {}, 0, kNotASet},
    {"names without the header", "Heart\r\nLung\r\n", {}, 0, kNotASet},
    // As an editor may save the file.
    {"a header after a byte order mark",
     "\xEF\xBB\xBFTorsanel Visibility Set 1\r\nHeart\r\n",
     {"Heart", "Skin"}},
    {"CR line ends", "Torsanel Visibility Set 1\rHeart\rLung\r", {"Heart", "Lung", "Skin"}},
    {"CR line ends without the last", "Torsanel Visibility Set 1\rHeart\r\rLung", {"Heart", "Lung", "Skin"}},
    {"a byte order mark elsewhere is part of a name",
     kHeader + "\xEF\xBB\xBFHeart\r\nLung\r\n",
     {"Lung", "Skin"},
     1},
    {"a byte order mark alone", "\xEF\xBB\xBF", {}, 0, kNotASet},
    {"garbage", std::string("\x00\x01\xff\n\x7f", 5), {}, 0, kNotASet},
    {"a set of another model", kHeader + "Femur\r\nTibia\r\nhead of femur\r\n", {}, 0, kAnotherModel},
    {"names that differ only in case or spaces",
     kHeader + "heart\r\n Lung\r\nGALL\r\n",
     {},
     0,
     kAnotherModel},
    {"a line too long for any name alone", kHeader + std::string(600, 'x') + "\r\n", {}, 0, kAnotherModel},
    {"a name that is indexed nowhere, Skin", kHeader + "Skin\r\n", {}, 0, kAnotherModel},
};

TEST(VisibilitySet, Loading) {
    for (const LoadCase& c : kLoadCases) {
        SCOPED_TRACE(c.what);
        TestModel model;
        TempDir dir;
        const std::string path = dir.File("set.tnvs");
        WriteFile(path, c.content);
        // Hiding Heart makes the start state differ from all visible, so a refused file that reset
        // flags would show.
        model["Heart"].visible = false;
        const Names before = model.Visible();
        const VisibilitySetLoad load = LoadVisibilitySet(model.root, path);
        // An empty list marks a refusal; every accepted case lists at least Skin.
        if (c.visible.empty()) {
            EXPECT_FALSE(load);
            EXPECT_EQ(load.file.Message(), "Failed to load visibility set " + path + ": " + c.refusal);
            EXPECT_EQ(model.Visible(), before) << "a refused file changes no flag";
        } else {
            EXPECT_TRUE(load);
            EXPECT_EQ(load.file.Message(), "");
            EXPECT_EQ(load.namesNotFound, c.notFound);
            EXPECT_EQ(model.Visible(), c.visible);
        }
    }
}

TEST(VisibilitySet, AFileThatCannotBeReadChangesNothing) {
    TestModel model;
    TempDir dir;
    model["Heart"].visible = false;
    const Names before = model.Visible();
    const std::string missing = dir.File("missing.tnvs");
    EXPECT_EQ(LoadVisibilitySet(model.root, missing).file.Message(),
              "Failed to load visibility set " + missing + ": No such file or directory");
    EXPECT_EQ(LoadVisibilitySet(model.root, dir.Path().string()).file.Message(),
              "Failed to load visibility set " + dir.Path().string() + ": it is a folder, not a file");
    // As large as a view file may be, and no larger: a huge set is not read into memory.
    const std::string large = dir.File("large.tnvs");
    // The header plus kMaxVisibilitySetBytes line ends exceeds the limit by the 27 header bytes,
    // so the file is refused by its size.
    WriteFile(large, kHeader + std::string(kMaxVisibilitySetBytes, '\n'));
    EXPECT_EQ(LoadVisibilitySet(model.root, large).file.Message(),
              "Failed to load visibility set " + large + ": it is larger than 4 MiB");
    EXPECT_EQ(model.Visible(), before);
}

TEST(VisibilitySet, AReadFailureAfterTheHeaderChangesNothing) {
    TestModel model;
    model["Heart"].visible = false;
    const Names before = model.Visible();
    // After the header and Heart line, Lung lines follow until 256 KiB have been served, then the
    // read throws; showing Heart would have changed a flag, so nothing may be applied before the
    // whole file has been read.
    test::FailingBuffer buffer(kHeader + "Heart\r\n", "Lung\r\n");
    std::istream in(&buffer);
    // The stream overload reports the read failure itself, with no file path in it.
    EXPECT_EQ(LoadVisibilitySet(model.root, in).file.reason, "the file could not be read");
    EXPECT_EQ(model.Visible(), before);
}

TEST(VisibilitySet, SavingIntoAMissingFolderIsReported) {
    TestModel model;
    TempDir dir;
    const std::string path = dir.File("no such folder/set.tnvs");
    EXPECT_EQ(SaveVisibilitySet(model.root, path).Message(),
              "Failed to save visibility set " + path + ": No such file or directory");
    // A failed save leaves nothing behind in the folder that does exist.
    EXPECT_TRUE(FilesIn(dir).empty());
}

TEST(VisibilitySet, AFailedWriteKeepsThePreviousFile) {
    TestModel model;
    TempDir dir;
    const std::string path = dir.File("set.tnvs");
    const std::string old = kHeader + "Heart\r\n";
    WriteFile(path, old);

    // A file size limit below the new file's size fails the write as a full disk would.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Ignoring SIGXFSZ turns writing past the limit into a write error that reports "File too
    // large" instead of ending the test process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // The new text passes 40 bytes at its third name: 27 header bytes, then Bone and Gall bring it
    // to 39, and Heart to 46.
    small.rlim_cur = 40;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::string error = SaveVisibilitySet(model.root, path).Message();
    // The limit and handler are restored before any check, so later tests write normally.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(error, "Failed to save visibility set " + path + ": File too large");
    // The old bytes are intact and no partial or extra file remains next to them.
    EXPECT_EQ(ReadFile(path), old);
    EXPECT_EQ(FilesIn(dir), Names{"set.tnvs"});
}

TEST(VisibilitySet, SavingOverAFileKeepsItsPermissionsAndLinks) {
    TestModel model;
    TempDir dir;
    const std::string path = dir.File("set.tnvs");
    const std::string link = dir.File("link.tnvs");
    WriteFile(path, "old");
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    std::filesystem::create_symlink("set.tnvs", link);
    model["Heart"].visible = false;

    // Saving through the link writes the target file: the link stays a link, the target keeps mode
    // 0640, and the folder holds only the two names.
    ASSERT_EQ(SaveVisibilitySet(model.root, link).Message(), "");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadFile(path), kHeader + "Bone\r\nGall\r\nLiver\r\nLung\r\nSpleen\r\n");
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(FilesIn(dir), (Names{"link.tnvs", "set.tnvs"}));
}

TEST(VisibilitySet, NamesThatALineCannotHold) {
    TestModel model;
    TempDir dir;
    const std::string path = dir.File("set.tnvs");
    // Written as it is, a name with a line end would read back as the names of other nodes.
    new RenderSceneNode(&model.root, "Heart\nLung", nullptr, nullptr);
    auto* carriage = new RenderSceneNode(&model.root, "Cap\r", nullptr, nullptr);
    model["Lung"].visible = false;
    ASSERT_EQ(SaveVisibilitySet(model.root, path).Message(), "");
    carriage->visible = false;
    ASSERT_EQ(LoadVisibilitySet(model.root, path).file.Message(), "");
    // Lung staying hidden shows the name with a line feed was not written as a separate Lung line.
    EXPECT_FALSE(model["Lung"].visible);
    // The name ending in CR comes back after the load, so it was written in a form the loader maps
    // back to it.
    EXPECT_TRUE(carriage->visible);
}

TEST(VisibilitySet, AFileNameNearTheLongestAFolderAllows) {
    TestModel model;
    TempDir dir;
    // 250 characters plus ".tnvs" make 255 bytes, the usual limit for one name in a folder.
    const std::string name = std::string(250, 'v') + ".tnvs";
    const std::string path = dir.File(name);
    model["Heart"].visible = false;
    ASSERT_EQ(SaveVisibilitySet(model.root, path).Message(), "");
    // Only the file itself remains after saving under such a long name.
    EXPECT_EQ(FilesIn(dir), Names{name});
    model["Heart"].visible = true;
    ASSERT_EQ(LoadVisibilitySet(model.root, path).file.Message(), "");
    EXPECT_FALSE(model["Heart"].visible);
}

TEST(VisibilitySet, LongNamesComeBack) {
    // Longer than a node list line, and longer than one read block.
    for (const std::size_t length : {512u, 600u, 70000u}) {
        SCOPED_TRACE(length);
        TestModel model;
        TempDir dir;
        const std::string path = dir.File("set.tnvs");
        auto* longNamed = new RenderSceneNode(&model.root, std::string(length, 'n'), nullptr, nullptr);
        model["Lung"].visible = false;
        ASSERT_EQ(SaveVisibilitySet(model.root, path).Message(), "");
        longNamed->visible = false;
        model["Lung"].visible = true;
        ASSERT_EQ(LoadVisibilitySet(model.root, path).file.Message(), "");
        EXPECT_TRUE(longNamed->visible);
        EXPECT_FALSE(model["Lung"].visible);
        EXPECT_TRUE(model["Heart"].visible);
    }
}

TEST(VisibilitySet, ALineLongerThanEveryNameNamesNothing) {
    TestModel model;
    TempDir dir;
    const std::string path = dir.File("set.tnvs");
    auto* longNamed = new RenderSceneNode(&model.root, std::string(600, 'n'), nullptr, nullptr);
    // The 601-byte line is longer than any name, so it must not match the 600-byte one; the
    // 100000-byte line is skipped too, and the last Lung is read without a line end.
    WriteFile(path, kHeader + std::string(601, 'n') + "\r\nHeart\r\n" + std::string(100000, 'x') + "\nLung");
    ASSERT_EQ(LoadVisibilitySet(model.root, path).file.Message(), "");
    EXPECT_FALSE(longNamed->visible);
    // Bone, Gall, Liver and Spleen are not listed, so they are hidden, along with the 600-byte
    // node; Skin stays as it was.
    EXPECT_EQ(model.Visible(), (Names{"Heart", "Lung", "Skin"}));
}

} // namespace
} // namespace torsanel
