/*
 * Checks how a node list specification becomes a selection tree and a list of messages. A quoted
 * line starts an entry, a plus line places the current entry under a dotted folder path, a minus
 * line binds a scene node by name, an equals line sets a page, and a star hideNodes line hides the
 * nodes bound before it. Most cases run as one parameterised table: each text is read through
 * test::ReadNodeList, then compared as FormatSelectionTree text and as the messages under
 * kNodeListTitle. Separate tests cover entry order and pages, the log of missing names, opening
 * and read failures, and WriteNodeListReport.
 */
#include "SelectionFixtures.h"

#include "selection/NodeListReader.h"
#include "selection/RootSelectionNode.h"
#include "selection/SceneSelectionNode.h"
#include "selection/SelectionTreeText.h"

#include <gtest/gtest.h>

#include <sstream>

namespace torsanel {
namespace {

using test::kNodeListTitle;
using test::ReadFile;
using test::RecordingSink;
using test::TempDir;
using test::TestModel;
using test::WriteFile;

// These texts are compared exactly with what the sink records; the {log} in kLogMade is replaced
// by each case's log path before comparing.
const std::string kUnmatched = "Unmatched quote in node list specification file";
const std::string kNoEntry = "Missing working node";
const std::string kLogMade = "Missing node list created at {log}";

// The number is the file's one-based line. For example, the table's third line of a minus and 511
// x's is 512 characters long, so it gives LineTooLong(3).
std::string LineTooLong(int line) {
    return "Line " + std::to_string(line) + " of node list specification file is longer than 511 characters";
}

// One table row: what names both the case and its generated test, text is read as the file's
// contents, and messages lists the texts expected under kNodeListTitle, in order.
struct NodeListCase {
    const char* what;
    std::string text;
    std::string tree; // as the tree text shows it
    std::vector<std::string> messages;
};

// The tree text shows placement, order, bindings and the visibility the file leaves behind.
const NodeListCase kCases[] = {
    {"an empty file", "", "", {}},
    {"two quotes make an entry with an empty name", "\"\"\n+\n", " [0 nodes, Empty]\n", {}},
    {"inner quotes and spaces belong to the name", "\" a \"b\" \"\n+\n", " a \"b\"  [0 nodes, Empty]\n", {}},
    {"a name followed by a space and a lone quote are unmatched",
     "\"Heart\" \n\"\n",
     "",
     {kUnmatched, kUnmatched}},
    {"after an unmatched quote the previous entry stays current",
     "\"Heart\"\n\"Lung\n-Lung\n+Organs\n",
     "Organs [folder, On]\n  Heart [1 node, On]\n",
     {kUnmatched}},
    {"paths of nothing, spaces or dots place under the root",
     "\"Heart\"\n-Heart\n+\n+   \n+.\n+...\n",
     "Heart [1 node, On]\nHeart [1 node, On]\nHeart [1 node, On]\nHeart [1 node, On]\n",
     {}},
    {"leading, trailing and doubled dots change nothing",
     "\"Heart\"\n+.Organs..Chest.\n\"Lung\"\n+Organs.Chest\n",
     "Organs [folder, Empty]\n  Chest [folder, Empty]\n    Heart [0 nodes, Empty]\n    Lung [0 nodes, "
     "Empty]\n",
     {}},
    {"the same path twice places the entry twice",
     "\"Heart\"\n-Heart\n+Organs\n+Organs\n",
     "Organs [folder, On]\n  Heart [1 node, On]\n  Heart [1 node, On]\n",
     {}},
    {"a folder is made beside an entry of its name and then reused",
     "\"Organs\"\n+\n\"Heart\"\n+Organs\n\"Lung\"\n+Organs\n",
     "Organs [0 nodes, Empty]\nOrgans [folder, Empty]\n  Heart [0 nodes, Empty]\n  Lung [0 nodes, Empty]\n",
     {}},
    {"folders stand where a path first names them",
     "\"Heart\"\n+A.B\n\"Lung\"\n+A\n+C\n",
     "A [folder, Empty]\n  B [folder, Empty]\n    Heart [0 nodes, Empty]\n  Lung [0 nodes, Empty]\n"
     "C [folder, Empty]\n  Lung [0 nodes, Empty]\n",
     {}},
    {"one name at two levels is two folders",
     "\"Heart\"\n+A.A\n",
     "A [folder, Empty]\n  A [folder, Empty]\n    Heart [0 nodes, Empty]\n",
     {}},
    {"names are matched exactly, case included",
     "\"Heart\"\n+organs\n+Organs\n",
     "organs [folder, Empty]\n  Heart [0 nodes, Empty]\nOrgans [folder, Empty]\n  Heart [0 nodes, Empty]\n",
     {}},
    {"a path before the first entry makes empty folders",
     "+Organs.Chest\n\"Heart\"\n+Organs\n",
     "Organs [folder, Empty]\n  Chest [folder, Empty]\n  Heart [0 nodes, Empty]\n",
     {}},
    {"binding and page lines before the first entry are reported, hideNodes is not",
     "-Heart\n=heart.html\n*hideNodes\n",
     "",
     {kNoEntry, kNoEntry}},
    {"spaces after the directive are dropped, trailing ones kept",
     "\"Heart\"\n+\n-   Heart\n-Lung \n",
     "Heart [1 node, On]\n",
     {kLogMade}},
    {"a node may be bound twice and to two entries",
     "\"Heart\"\n+\n-Heart\n-Heart\n\"Chest\"\n+\n-Heart\n-Lung\n",
     "Heart [2 nodes, On]\nChest [2 nodes, On]\n",
     {}},
    {"hideNodes hides only the nodes bound before it",
     "\"Heart\"\n+\n-Heart\n*hideNodes\n-Lung\n",
     "Heart [2 nodes, Mixed]\n",
     {}},
    {"hideNodes takes leading spaces and nothing else",
     "\"Heart\"\n+\n-Heart\n*  hideNodes\n\"Lung\"\n+\n-Lung\n*hideNodes \n*hidenodes\n*\n",
     "Heart [1 node, Off]\nLung [1 node, On]\n",
     {}},
    {"an entry placed nowhere stands only in the list",
     "\"Heart\"\n-Heart\n\"Lung\"\n+Organs\n",
     "Organs [folder, Empty]\n  Lung [0 nodes, Empty]\nNot in any folder:\n  Heart [1 node, On]\n",
     {}},
    {"comments, indented and blank lines are ignored",
     "# notes\n\"Heart\"\n+\n  -Lung\n\n\t-Lung\n-Heart\n",
     "Heart [1 node, On]\n",
     {}},
    {"CR LF ends a line like LF",
     "\"Heart\"\r\n+Organs\r\n-Heart\r\n-Lung\r\n",
     "Organs [folder, On]\n  Heart [2 nodes, On]\n",
     {}},
    {"the last line needs no line end", "\"Heart\"\n+\n-Heart", "Heart [1 node, On]\n", {}},
    {"render nodes below a render node can be bound, definitions cannot",
     "\"Gall\"\n+\n-Gall\n-Skin\n",
     "Gall [1 node, On]\n",
     {kLogMade}},
    {"a line longer than 511 characters is skipped and reported",
     "\"Heart\"\n+\n-" + std::string(511, 'x') + "\n-Heart\n",
     "Heart [1 node, On]\n",
     {LineTooLong(3)}},
    {"a line of 511 characters and CR LF is whole",
     "\"" + std::string(509, 'y') + "\"\r\n+\n",
     std::string(509, 'y') + " [0 nodes, Empty]\n",
     {}},
    {"a huge line does not stop the reading",
     "\"Heart\"\n" + std::string(100000, '-') + "\n+\n\"" + std::string(600, 'z') + "\"",
     "Heart [0 nodes, Empty]\n",
     {LineTooLong(2), LineTooLong(4)}},
};

// An empty fixture that lets gtest run BuildsTheTreeAndReports once for each kCases row.
class NodeListTable : public testing::TestWithParam<NodeListCase> {};

TEST_P(NodeListTable, BuildsTheTreeAndReports) {
    const NodeListCase& c = GetParam();
    // The model's scene holds Heart, Lung and Gall but no Kidney, which is why the table's
    // unmatched minus lines lead to kLogMade.
    TestModel model;
    TempDir dir;
    // The log does not exist before the read, so only the cases with missing names create it.
    const std::string log = dir.File("TNErrorLog.txt");
    RecordingSink sink;
    const auto root = test::ReadNodeList(model, c.text, log, sink);

    // In the tree text, children are indented two spaces per level, each entry shows its
    // bound-node count and visibility, and unplaced entries follow a trailing heading.
    EXPECT_EQ(FormatSelectionTree(*root, 1), c.tree);
    std::vector<std::string> expected = c.messages;
    // Only the first {log} in each message is replaced; the 5 is the placeholder's length.
    for (std::string& text : expected) {
        if (const auto at = text.find("{log}"); at != std::string::npos)
            text.replace(at, 5, log);
    }
    EXPECT_EQ(sink.Texts(kNodeListTitle), expected);
}

// Test names are the row's what text with every character except letters and digits dropped, so
// "an empty file" becomes anemptyfile; gtest needs these names to be distinct.
INSTANTIATE_TEST_SUITE_P(Lines, NodeListTable, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<NodeListCase>& param) {
                             std::string name;
                             // Casting to unsigned char keeps isalnum defined for bytes above 127.
                             for (const char* p = param.param.what; *p; ++p) {
                                 if (std::isalnum(static_cast<unsigned char>(*p)))
                                     name += *p;
                             }
                             return name;
                         });

TEST(NodeListReader, EntriesKeepFileOrderAndTheLastPage) {
    TestModel model;
    TempDir dir;
    RecordingSink sink;
    // Heart's second page line replaces its first, and Lung's page line of spaces only removes the
    // page set just before it. No plus line appears, so the entries stand only in root->entries.
    const auto root = test::ReadNodeList(
        model, "\"Heart\"\n=first.html\n=  pages/heart.html \n\"Lung\"\n=lung.html\n=   \n\"Spleen\"\n",
        dir.File("log.txt"), sink);

    ASSERT_EQ(root->entries.size(), 3u);
    EXPECT_EQ(root->GetName(), "\\");
    EXPECT_EQ(root->entries[0]->GetName(), "Heart");
    EXPECT_TRUE(root->entries[0]->HasInfoPage());
    // As with bindings, spaces after the equals sign are dropped and the trailing one is kept.
    EXPECT_EQ(root->entries[0]->GetInfoPage(), "pages/heart.html ");
    // An empty page line takes the page away: selecting the entry then keeps the page shown.
    EXPECT_FALSE(root->entries[1]->HasInfoPage());
    EXPECT_FALSE(root->entries[2]->HasInfoPage());
    // Entries that no plus line placed are not children of the root.
    EXPECT_EQ(root->GetChildCount(), 0u);
    EXPECT_TRUE(sink.messages.empty());
}

TEST(NodeListReader, HideNodesClearsTheFlagsOfTheBoundNodesOnly) {
    TestModel model;
    TempDir dir;
    RecordingSink sink;
    test::ReadNodeList(model, "\"Chest\"\n-Heart\n-Gall\n*hideNodes\n-Lung\n", dir.File("log.txt"), sink);
    // Heart and Gall, bound before hideNodes, drop out. Lung, bound after it, and the never-bound
    // nodes remain visible.
    EXPECT_EQ(model.Visible(), (std::vector<std::string>{"Bone", "Liver", "Lung", "Skin", "Spleen"}));
}

TEST(NodeListReader, MissingNamesAreLoggedInFileOrderEachTime) {
    TestModel model;
    TempDir dir;
    const std::string log = dir.File("TNErrorLog.txt");
    // The earlier contents must be gone afterwards, so a run with missing names starts the log
    // afresh rather than appending to it.
    WriteFile(log, "left from an earlier run\r\n");
    RecordingSink sink;
    // Kidney is missing twice, and "Lung " with its trailing space matches no node. The closing
    // quote line is unmatched.
    test::ReadNodeList(model, "\"Heart\"\n-Kidney\n-Heart\n-Lung \n-Kidney\n\"Lung\n", log, sink);

    // Each missing name is written as it stood, trailing space included, followed by CR LF.
    EXPECT_EQ(ReadFile(log), "Kidney\r\nLung \r\nKidney\r\n");
    // One message at the end, after those of the lines.
    EXPECT_EQ(sink.Texts(kNodeListTitle),
              (std::vector<std::string>{kUnmatched, "Missing node list created at " + log}));
}

TEST(NodeListReader, ARunWithoutMissingNamesLeavesAnOldLogAlone) {
    TestModel model;
    TempDir dir;
    const std::string log = dir.File("TNErrorLog.txt");
    WriteFile(log, "Kidney\r\n");
    RecordingSink sink;
    test::ReadNodeList(model, "\"Heart\"\n-Heart\n", log, sink);
    // When every binding is found, the old log is neither truncated nor rewritten.
    EXPECT_EQ(ReadFile(log), "Kidney\r\n");
    EXPECT_TRUE(sink.messages.empty());
}

TEST(NodeListReader, ALogThatCannotBeWrittenIsNotAnnouncedAsCreated) {
    TestModel model;
    TempDir dir;
    // The folder in this path does not exist, so the log cannot be opened.
    const std::string log = dir.File("no such folder/TNErrorLog.txt");
    RecordingSink sink;
    const auto root = test::ReadNodeList(model, "\"Heart\"\n+\n-Kidney\n-Heart\n", log, sink);
    // The tree is built as if nothing failed: Kidney is skipped and Heart stays bound.
    EXPECT_EQ(FormatSelectionTree(*root, 1), "Heart [1 node, On]\n");
    // The failure message ends with the system's error text, and no created message is sent.
    EXPECT_EQ(sink.Texts(kNodeListTitle), (std::vector<std::string>{"Failed to write missing node list at " +
                                                                    log + ": No such file or directory"}));
}

TEST(NodeListReader, AFileIsReadLikeTheSameText) {
    TestModel model;
    TempDir dir;
    const std::string path = dir.File("NodeTree.txt");
    // CR LF line ends and a last line without a line end, read from disk, give the same result as
    // the text cases.
    WriteFile(path, "\"Heart\"\r\n+Organs\r\n-Heart\r\n*hideNodes");
    RecordingSink sink;
    const auto root = ReadNodeListSpecification(model.root, path, dir.File("log.txt"), sink);
    // hideNodes cleared Heart's only bound node, so both the entry and its folder show Off.
    EXPECT_EQ(FormatSelectionTree(*root, 1), "Organs [folder, Off]\n  Heart [1 node, Off]\n");
    EXPECT_TRUE(sink.messages.empty());
}

TEST(NodeListReader, AFileThatCannotBeReadGivesAMessageAndAnEmptyTree) {
    TestModel model;
    TempDir dir;
    struct {
        std::string path;
        std::string message;
    } const cases[] = {
        {dir.File("missing.txt"), "Failed to open node list specification file " + dir.File("missing.txt") +
                                      ": No such file or directory"},
        // A folder is no file: it is not opened.
        {dir.Path().string(), "Failed to open node list specification file " + dir.Path().string() +
                                  ": it is a folder, not a file"},
    };
    // A fresh sink for each case keeps each path's single message apart.
    for (const auto& c : cases) {
        RecordingSink sink;
        const auto root = ReadNodeListSpecification(model.root, c.path, dir.File("log.txt"), sink);
        // Either failure leaves a root with no children and no entries.
        EXPECT_EQ(root->GetChildCount(), 0u) << c.path;
        EXPECT_TRUE(root->entries.empty()) << c.path;
        EXPECT_EQ(sink.Texts(kNodeListTitle), std::vector<std::string>{c.message});
    }
}

TEST(NodeListReader, AReadFailureKeepsWhatWasReadBefore) {
    TestModel model;
    TempDir dir;
    // Whatever was read before the failure is kept, as the expected tree shows. The second text is
    // only a comment line, so it adds nothing to the tree either way.
    test::FailingBuffer buffer("\"Heart\"\n+\n-Heart\n", "# a comment line that only fills the file\n");
    std::istream in(&buffer);
    RecordingSink sink;
    // This overload reads from a stream instead of opening a path.
    const auto root = ReadNodeListSpecification(model.root, in, dir.File("log.txt"), sink);
    EXPECT_EQ(FormatSelectionTree(*root, 1), "Heart [1 node, On]\n");
    EXPECT_EQ(sink.Texts(kNodeListTitle),
              std::vector<std::string>{"Failed to read node list specification file"});
}

TEST(NodeListReader, ReportListsMessagesAndTree) {
    TestModel model;
    TempDir dir;
    const std::string path = dir.File("NodeTree.txt");
    // The minus line before any entry causes the single Missing working node error; the remaining
    // lines place Heart under Organs and bind it.
    WriteFile(path, "-Heart\n\"Heart\"\n+Organs\n-Heart\n");
    std::ostringstream tree;
    std::ostringstream messages;
    // The return value is the message count, here 1. The tree text goes to the first stream, and
    // each message goes to the second as one line with a title before its text.
    EXPECT_EQ(WriteNodeListReport(model.root, path, dir.File("log.txt"), tree, messages), 1u);
    EXPECT_EQ(tree.str(), "Organs [folder, On]\n  Heart [1 node, On]\n");
    EXPECT_EQ(messages.str(), "Node List Specification Error: Missing working node\n");
}

} // namespace
} // namespace torsanel
