// The model folder's name for people, from the name file the builders write or from the folder.
#include "selection/ModelFolder.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace torsanel {
namespace {

TEST(ModelFolder, NameComesFromTheNameFileElseFromTheFolder) {
    struct Case {
        const char* what;
        std::string text; // the name file's bytes
        std::string name; // what the folder is called
    };
    const std::string longLine(5000, 'x');
    const Case cases[] = {
        {"a line", "BodyParts3D\n", "BodyParts3D"},
        {"Windows line ends and trailing blanks", "Lung lobes \t\r\nsecond line\r\n", "Lung lobes"},
        {"no line end", "Sample", "Sample"},
        {"a long line, cut", longLine, std::string(200, 'x')},
        {"empty: the folder's name", "", "model folder"},
        {"blank: the folder's name", " \r\n", "model folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir temp;
        const std::filesystem::path folder = temp.Path() / "model folder";
        std::filesystem::create_directory(folder);
        std::ofstream(folder / "ModelName.txt", std::ios::binary) << c.text;
        EXPECT_EQ(ModelFolder(folder).Name(), c.name);
        // Written with a trailing separator, as --data-dir often is.
        if (c.name == "model folder") {
            EXPECT_EQ(ModelFolder(folder.string() + "/").Name(), "model folder");
        }
    }
}

TEST(ModelFolder, NameIsNeverReadFromWhatIsNoFile) {
    test::TempDir temp;
    const std::filesystem::path folder = temp.Path() / "bin";
    std::filesystem::create_directory(folder);
    EXPECT_EQ(ModelFolder(folder).Name(), "bin") << "no name file";
    // A FIFO would block a read for ever; a folder cannot be read.
    ASSERT_EQ(mkfifo((folder / "ModelName.txt").c_str(), 0600), 0);
    EXPECT_EQ(ModelFolder(folder).Name(), "bin");
    std::filesystem::remove(folder / "ModelName.txt");
    std::filesystem::create_directory(folder / "ModelName.txt");
    EXPECT_EQ(ModelFolder(folder).Name(), "bin");
}

} // namespace
} // namespace torsanel
