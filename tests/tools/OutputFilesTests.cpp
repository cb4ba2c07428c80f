// No page may be written outside the output folder, and no two different pages to one file.
#include "ModelTestSupport.h"

#include "OutputFiles.h"

#include <gtest/gtest.h>

namespace torsanel::test {
namespace {

// One row of the table: a path handed to CheckRelativePath, and a word its message must contain.
// An empty word means the path must be accepted with an empty message.
struct PathCase {
    const char* path;
    const char* problem; // empty when the path is fine
};

class RelativePath : public ::testing::TestWithParam<PathCase> {};

// The returned message only has to contain the expected word, so its wording can change around
// that word. When this check fails, it prints the path and the full message.
TEST_P(RelativePath, IsJudged) {
    const std::string problem = OutputFiles::CheckRelativePath(GetParam().path);
    if (*GetParam().problem == '\0') {
        EXPECT_EQ(problem, "");
    } else {
        EXPECT_NE(problem.find(GetParam().problem), std::string::npos) << GetParam().path << ": " << problem;
    }
}

// The accepted rows show that only a whole ".." component counts as climbing: "..hidden" and
// "x..html" are ordinary names, and "." is allowed. "Pages/../../x.html" climbs two levels from
// one and ends above the folder. "Pages/.." lands on the folder itself, yet it is still expected
// to be judged "outside". "Pages/" names a folder, not a file.
INSTANTIATE_TEST_SUITE_P(Paths, RelativePath,
                         ::testing::Values(PathCase{"Pages/heart.html", ""}, PathCase{"a/./b.html", ""},
                                           PathCase{"..hidden/x.html", ""}, PathCase{"x..html", ""},
                                           PathCase{"", "empty"}, PathCase{"/etc/passwd", "absolute"},
                                           PathCase{"../x.html", "outside"},
                                           PathCase{"Pages/../../x.html", "outside"},
                                           PathCase{"Pages/..", "outside"}, PathCase{"Pages/", "folder"},
                                           PathCase{" Pages/x.html", "space"},
                                           PathCase{"a\nb.html", "line break"}));

// The same path with the same content is taken twice without complaint. The same path with
// different content is refused, and the message names the clash. One error string is reused across
// all the calls.
TEST(OutputFiles, AcceptsTheSameFileTwiceButNotTwoDifferentOnes) {
    OutputFiles files;
    std::string error;
    EXPECT_TRUE(files.Add("Pages/kidney.html", "<p>kidney</p>", error));
    EXPECT_TRUE(files.Add("Pages/kidney.html", "<p>kidney</p>", error));
    EXPECT_FALSE(files.Add("Pages/kidney.html", "<p>liver</p>", error));
    EXPECT_NE(error.find("two different files"), std::string::npos) << error;
    // After Reserve, Add under that name fails even though no page was ever added under it.
    files.Reserve("Torsanel.TND");
    EXPECT_FALSE(files.Add("Torsanel.TND", "<p>page</p>", error));
}

// Neither "Help" nor "Pages/deep" exists in the fresh temporary folder, so WriteAll must create
// the intermediate folders. The FileResult tests true on success and carries a Message otherwise.
TEST(OutputFiles, WritesIntoNewFolders) {
    TempDir dir;
    OutputFiles files;
    std::string error;
    ASSERT_TRUE(files.Add("Help/index.html", "help", error));
    ASSERT_TRUE(files.Add("Pages/deep/a.html", "a", error));
    const FileResult written = files.WriteAll(dir.Path().string());
    ASSERT_TRUE(written) << written.Message();
    EXPECT_EQ(ReadText(dir.File("Help/index.html")), "help");
    EXPECT_EQ(ReadText(dir.File("Pages/deep/a.html")), "a");
}

} // namespace
} // namespace torsanel::test
