// The core's file helpers: what counts as a regular file, the bound on a file, and the save's rules.
#include "scene/RegularFile.h"
#include "scene/SaveFileAtomically.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace torsanel {
namespace {

namespace fs = std::filesystem;

TEST(RegularFile, ReadsARegularFileOrALinkToOneWithinItsBound) {
    test::TempDir dir;
    const std::string path = dir.File("text");
    std::ofstream(path) << "0123456789";
    ASSERT_EQ(symlink(path.c_str(), dir.File("link").c_str()), 0);
    std::string bytes;
    // The bound is inclusive: ten bytes under a bound of 10 read whole, while a bound of 9 gives
    // the size reason.
    EXPECT_EQ(ReadRegularFile(path, 10, bytes).reason, "");
    EXPECT_EQ(bytes, "0123456789");
    EXPECT_EQ(ReadRegularFile(dir.File("link"), 100, bytes).reason, "");
    EXPECT_EQ(bytes, "0123456789");
    EXPECT_EQ(ReadRegularFile(path, 9, bytes).reason, "it is larger than 9 bytes");
    // A missing file gives the system's own error text as the reason.
    EXPECT_EQ(ReadRegularFile(dir.File("missing"), 9, bytes).reason, "No such file or directory");
    EXPECT_EQ(RegularFileProblem(path), "");
    // RegularFileProblem names why a path cannot be read as a file, and is empty when it can.
    EXPECT_EQ(RegularFileProblem(dir.Path().string()), "it is a folder, not a file");
}

TEST(RegularFile, AFileThatGrowsWhileReadStopsAtTheBound) {
    test::TempDir dir;
    const std::string path = dir.File("growing");
    std::ofstream(path) << "abc";
    // Opened at 3 bytes with a bound of 5; growing the file afterwards must not let a read pass 5
    // bytes.
    RegularFile file(path, 5);
    ASSERT_TRUE(file.IsOpen()) << file.Problem();
    std::ofstream(path, std::ios::app) << "defghij";
    char read[16] = {};
    file.Stream().read(read, sizeof read);
    // gcount gives how many bytes the read got: five of the ten now in the file, and the file
    // reports it is too large.
    EXPECT_EQ(std::string(read, static_cast<std::size_t>(file.Stream().gcount())), "abcde");
    EXPECT_TRUE(file.TooLarge());
}

TEST(RegularFile, ByteCountsAreGivenAsPeopleReadThem) {
    // 4 MiB and 512 KiB are exact multiples of 1024; 1000 is given in bytes.
    EXPECT_EQ(ByteCountText(4 * 1024 * 1024), "4 MiB");
    EXPECT_EQ(ByteCountText(512 * 1024), "512 KiB");
    EXPECT_EQ(ByteCountText(1000), "1000 bytes");
}

TEST(SaveFileAtomically, AWriteThatFailsLeavesTheOldFileWholeAndSaysWhy) {
    // A limit on the size of files a process writes fails the write as a full disk does: in a child,
    // so the limit ends with it.
    test::TempDir dir;
    const std::string path = dir.File("set.tnvs");
    std::ofstream(path) << "old text";
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    if (child == 0) {
        // With SIGXFSZ ignored, a write over the 16-byte limit fails with EFBIG instead of killing
        // the child, so the save returns its reason.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{16, 16};
        setrlimit(RLIMIT_FSIZE, &limit);
        // 1000 bytes against a 16-byte limit, so the save fails part way.
        const std::string reason = SaveFileAtomically(path, std::string(1000, 'x'), ".tnvs").reason;
        (void)!write(pipeEnds[1], reason.data(), reason.size());
        _exit(0);
    }
    close(pipeEnds[1]);
    // The buffer is zeroed and read one byte short, so the text stays terminated for EXPECT_STREQ.
    char reason[256] = {};
    (void)!read(pipeEnds[0], reason, sizeof reason - 1);
    close(pipeEnds[0]);
    waitpid(child, nullptr, 0);
    EXPECT_STREQ(reason, "File too large");
    std::string kept;
    EXPECT_EQ(ReadRegularFile(path, 100, kept).reason, "");
    EXPECT_EQ(kept, "old text");
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.Path()))
        ++files;
    EXPECT_EQ(files, 1u) << "the temporary file is removed";
}

TEST(SaveFileAtomically, TheSystemsDevicesAreNeverReplaced) {
    // Run as root, renaming over /dev/full would replace the system's device.
    struct stat before {};
    if (stat("/dev/full", &before) != 0)
        GTEST_SKIP() << "no /dev/full here";
    // The save is refused before any rename, so /dev/full stays the same character device with the
    // same device number.
    EXPECT_EQ(SaveFileAtomically("/dev/full", "text", ".x").reason, "it is a device, not a regular file");
    struct stat after {};
    ASSERT_EQ(stat("/dev/full", &after), 0);
    EXPECT_TRUE(S_ISCHR(after.st_mode));
    EXPECT_EQ(after.st_rdev, before.st_rdev);
}

TEST(SaveFileAtomically, AFolderThatIsNotThereIsTheReason) {
    test::TempDir dir;
    EXPECT_EQ(SaveFileAtomically(dir.File("no folder/file"), "text", ".x").reason,
              "No such file or directory");
    // A missing file in an existing folder is a valid target.
    EXPECT_EQ(SaveTargetProblem(dir.File("new")), "");
}

} // namespace
} // namespace torsanel
