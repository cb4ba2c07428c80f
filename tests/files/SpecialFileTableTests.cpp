// Every reader and writer of the core over the files a user may name by mistake or on purpose: a FIFO
// (which blocks a reader or writer for ever), a link to /dev/zero (which never ends), a device, a
// folder, a link to nothing. A reader refuses each with its reason and never waits; a writer refuses
// each and leaves it as it was. A new reader or writer is added to the tables here.
#include "scene/ModelReader.h"
#include "scene/OutputStream.h"
#include "search/OtherNamesFile.h"
#include "selection/NodeListReader.h"
#include "selection/RootSelectionNode.h"
#include "selection/VisibilitySet.h"
#include "support/RecordingSink.h"
#include "support/TempDir.h"
#include "support/TestModel.h"
#include "viewfile/ViewFileReader.h"
#include "viewfile/ViewFileWriter.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace torsanel {
namespace {

namespace fs = std::filesystem;

// The text fn answers, run in a child process that a few seconds end: a reader that waits on a
// FIFO or reads an endless file for ever shows as "(hung)" instead of stopping the tests.
std::string WithinSeconds(const std::function<std::string()>& fn) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return "(no pipe)";
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        alarm(10);
        const std::string text = fn();
        (void)!write(pipeEnds[1], text.data(), text.size());
        _exit(0);
    }
    close(pipeEnds[1]);
    std::string text;
    char block[4096];
    for (ssize_t got; (got = read(pipeEnds[0], block, sizeof block)) > 0;)
        text.append(block, static_cast<std::size_t>(got));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status))
        return WTERMSIG(status) == SIGALRM ? "(hung)"
                                           : "(killed by signal " + std::to_string(WTERMSIG(status)) + ")";
    return text;
}

struct SpecialFile {
    const char* what;
    // Makes the file at path; false when this system cannot.
    std::function<bool(const std::string& path)> make;
    // What the reason must say.
    const char* reason;
};

const SpecialFile kSpecialFiles[] = {
    {"a FIFO", [](const std::string& p) { return mkfifo(p.c_str(), 0600) == 0; }, "FIFO"},
    {"a link to a FIFO",
     [](const std::string& p) {
         return mkfifo((p + ".fifo").c_str(), 0600) == 0 && symlink((p + ".fifo").c_str(), p.c_str()) == 0;
     },
     "FIFO"},
    {"a link to /dev/zero", [](const std::string& p) { return symlink("/dev/zero", p.c_str()) == 0; },
     "device"},
    {"a link to /dev/null", [](const std::string& p) { return symlink("/dev/null", p.c_str()) == 0; },
     "device"},
    {"a folder", [](const std::string& p) { return fs::create_directory(p); }, "folder"},
    {"a link to nothing",
     [](const std::string& p) { return symlink((p + ".missing").c_str(), p.c_str()) == 0; },
     "does not exist"},
};

struct Reader {
    const char* what;
    // The message or problem the reader gives for the file at path (empty when it read it).
    std::function<std::string(const std::string& path)> read;
};

std::string Joined(const std::vector<std::string>& texts) {
    std::string all;
    for (const std::string& text : texts)
        all += text + "\n";
    return all;
}

const Reader kReaders[] = {
    {"a view file", [](const std::string& p) { return ReadViewFile(p).file.Message(); }},
    {"a visibility set",
     [](const std::string& p) {
         test::TestModel model;
         return LoadVisibilitySet(model.root, p).file.Message();
     }},
    {"a node list",
     [](const std::string& p) {
         test::TestModel model;
         test::RecordingSink sink;
         (void)ReadNodeListSpecification(model.root, p, p + ".log", sink);
         return sink.messages.empty() ? std::string() : sink.messages.front().text;
     }},
    {"an other-names file", [](const std::string& p) { return Joined(ReadOtherNamesFile(p).problems); }},
    {"a model file", [](const std::string& p) { return ReadModelFile(p).error; }},
};

TEST(SpecialFiles, EveryReaderRefusesEachWithItsReasonAndNeverWaits) {
    for (const Reader& reader : kReaders) {
        for (const SpecialFile& special : kSpecialFiles) {
            SCOPED_TRACE(std::string(reader.what) + " that is " + special.what);
            test::TempDir dir;
            const std::string path = dir.File("file");
            ASSERT_TRUE(special.make(path));
            const std::string message = WithinSeconds([&] { return reader.read(path); });
            EXPECT_NE(message.find(special.reason), std::string::npos) << message;
        }
    }
}

struct Writer {
    const char* what;
    // The failure message for a save to path (empty when it saved).
    std::function<std::string(const std::string& path)> write;
};

const Writer kWriters[] = {
    {"a visibility set",
     [](const std::string& p) {
         test::TestModel model;
         return SaveVisibilitySet(model.root, p).Message();
     }},
    {"a view file", [](const std::string& p) { return SaveViewFile(ViewFile{}, p).Message(); }},
    // The model builder's model file (its pages and node list go the same way).
    {"a model file",
     [](const std::string& p) {
         OutputStream out;
         out.WriteString("a model");
         return out.SaveToFile(p).Message();
     }},
    {"the error log of missing names",
     [](const std::string& p) {
         test::TestModel model;
         test::RecordingSink sink;
         std::istringstream list("\"Heart\"\n-Kidney\n");
         (void)ReadNodeListSpecification(model.root, list, p, sink);
         const std::string last = sink.messages.empty() ? std::string() : sink.messages.back().text;
         return last.starts_with("Missing node list created") ? std::string() : last;
     }},
};

// What identifies a file: its kind, and for a link where it points.
std::string Identity(const std::string& path) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0)
        return "none";
    std::string identity = std::to_string(status.st_mode) + "/" + std::to_string(status.st_ino);
    if (S_ISLNK(status.st_mode))
        identity += " -> " + fs::read_symlink(path).string();
    return identity;
}

TEST(SpecialFiles, EveryWriterRefusesEachAndLeavesItAsItWas) {
    for (const Writer& writer : kWriters) {
        for (const SpecialFile& special : kSpecialFiles) {
            SCOPED_TRACE(std::string(writer.what) + " saved onto " + special.what);
            test::TempDir dir;
            const std::string path = dir.File("file");
            ASSERT_TRUE(special.make(path));
            const std::string before = Identity(path);
            const std::string message = WithinSeconds([&] { return writer.write(path); });
            EXPECT_NE(message.find(special.reason), std::string::npos) << message;
            EXPECT_EQ(Identity(path), before);
            // Nothing made where a link to nothing points, and no temporary file left.
            EXPECT_FALSE(fs::exists(path + ".missing"));
            std::size_t entries = 0;
            for (const auto& entry : fs::directory_iterator(dir.Path()))
                entries += entry.path().filename().string().find(".tmp") != std::string::npos;
            EXPECT_EQ(entries, 0u);
        }
    }
}

TEST(SpecialFiles, EveryWriterSavesThroughALinkToAFileAndKeepsTheLink) {
    for (const Writer& writer : kWriters) {
        SCOPED_TRACE(writer.what);
        test::TempDir dir;
        const std::string target = dir.File("target");
        std::ofstream(target) << "old";
        const std::string link = dir.File("link");
        ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
        EXPECT_EQ(writer.write(link), "");
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_GT(fs::file_size(target), 3u);
        // A missing file in a folder that exists is made.
        EXPECT_EQ(writer.write(dir.File("new")), "");
        EXPECT_TRUE(fs::is_regular_file(dir.File("new")));
    }
}

TEST(SpecialFiles, ATemporaryFileAKilledSaveLeftIsRemovedAtTheNextSave) {
    for (const Writer& writer : kWriters) {
        SCOPED_TRACE(writer.what);
        test::TempDir dir;
        // A save killed before its rename: its process is gone.
        const pid_t gone = fork();
        if (gone == 0)
            _exit(0);
        waitpid(gone, nullptr, 0);
        const std::string kinds[] = {".tnvs", ".tnview", ".log", ".tnd"};
        for (const std::string& kind : kinds)
            std::ofstream(dir.File(kind + "-" + std::to_string(gone) + "-0.tmp")) << "half";
        // One of a save still running (this process) and a file of another program are kept.
        const std::string running = dir.File(".tnvs-" + std::to_string(getpid()) + "-999.tmp");
        std::ofstream(running) << "in progress";
        std::ofstream(dir.File(".tnvs-notes.tmp")) << "someone else's";
        ASSERT_EQ(writer.write(dir.File("saved")), "");
        std::size_t stale = 0;
        for (const std::string& kind : kinds)
            stale += fs::exists(dir.File(kind + "-" + std::to_string(gone) + "-0.tmp"));
        EXPECT_EQ(stale, std::size(kinds) - 1)
            << "the stale file of this kind is removed, of other kinds kept";
        EXPECT_TRUE(fs::exists(running));
        EXPECT_TRUE(fs::exists(dir.File(".tnvs-notes.tmp")));
    }
}

} // namespace
} // namespace torsanel
