// The other names file: what the model tool writes reads back, and a damaged or foreign file gives
// what can be read and says what could not, without losing anything else.
#include "search/EntryOtherNames.h"
#include "search/OtherNamesFile.h"

#include "selection/RootSelectionNode.h"
#include "selection/SceneSelectionNode.h"
#include "support/RecordingSink.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace torsanel {
namespace {

using Names = std::vector<std::pair<std::string, std::vector<std::string>>>;

// Flattens to (name, other names) pairs in Structures() order, so comparisons check order as well
// as content.
Names Contents(const OtherNames& names) {
    Names contents;
    for (const OtherNames::Structure& s : names.Structures())
        contents.emplace_back(s.name, s.otherNames);
    return contents;
}

OtherNamesReadResult Read(const std::string& text) {
    std::istringstream in(text);
    return ReadOtherNames(in);
}

// Add drops a repeat and a name equal to its structure's own. Reading the written text back must
// keep names that begin with '#' or a quote as other names and trim the spaces around "  spaced
// ".
TEST(OtherNamesFile, WhatIsWrittenReadsBack) {
    OtherNames names;
    names.Add("fifth thoracic vertebra", "T5");
    names.Add("fifth thoracic vertebra", "FMA9922");
    names.Add("fifth thoracic vertebra", "T5");                      // once only
    names.Add("fifth thoracic vertebra", "fifth thoracic vertebra"); // its own name adds nothing
    names.Add("\u00C9paule gauche", "left shoulder");
    names.Add("\"quoted\" name", "#not a comment");
    names.Add("\"quoted\" name", "\"not a structure\"");
    names.Add("\"quoted\" name", "  spaced  ");
    const OtherNamesReadResult read = Read(WriteOtherNames(names));
    // front() is reached only when the expectation fails, so it is never called on an empty list.
    EXPECT_TRUE(read.problems.empty()) << read.problems.front();
    EXPECT_EQ(Contents(read.names),
              (Names{{"fifth thoracic vertebra", {"T5", "FMA9922"}},
                     {"\u00C9paule gauche", {"left shoulder"}},
                     {"\"quoted\" name", {"#not a comment", "\"not a structure\"", "spaced"}}}));
}

// kept is the expected content. Each entry of problems is a substring of the message at the same
// index, and the counts must match.
struct BadCase {
    const char* what;
    std::string text;
    Names kept;
    std::vector<std::string> problems; // each must occur in the problems, in order
};

TEST(OtherNamesFile, ReadsWhatItCanFromBadInputAndSaysWhatItSkipped) {
    // 600 characters, over the 511 that a line may hold.
    const std::string longLine(600, 'x');
    // A line is a structure only if its first character is a quote and a comment only if it is
    // '#', so " #1" and " \"quoted\"" become other names. Repeated structures merge without
    // duplicates. Names under a structure line that was skipped for length are reported as coming
    // before the first structure, while names under a broken quote are dropped with no further
    // problem. Bytes 0x01 and NUL become spaces, and 0x7F is kept.
    const BadCase cases[] = {
        {"empty", "", {}, {}},
        {"comments and blank lines, CR LF",
         "# c\r\n\r\n\"Heart\"\r\n  cor  \r\n\t\r\n# x\r\nkardia\r\n",
         {{"Heart", {"cor", "kardia"}}},
         {}},
        {"the first character decides",
         "\"Heart\"  \n #1\n \"quoted\"\n#2\n",
         {{"Heart", {"#1", "\"quoted\""}}},
         {}},
        {"a byte order mark", "\xEF\xBB\xBF\"Heart\"\ncor\n", {{"Heart", {"cor"}}}, {}},
        {"a structure repeated",
         "\"Heart\"\ncor\n\"Liver\"\nhepar\n\"Heart\"\nkardia\ncor\n",
         {{"Heart", {"cor", "kardia"}}, {"Liver", {"hepar"}}},
         {}},
        {"a long line among good ones",
         "\"Heart\"\ncor\n" + longLine + "\nkardia\n",
         {{"Heart", {"cor", "kardia"}}},
         {"line 3: longer than 511 characters"}},
        {"a long structure line",
         "\"" + longLine + "\"\ncor\n\"Liver\"\nhepar\n",
         {{"Liver", {"hepar"}}},
         {"line 1: longer than 511", "line 2: an other name before the first structure"}},
        {"Latin-1",
         "\"Cr\xE2ne\"\nt\xEAte\n",
         {{"Cr\u00E2ne", {"t\u00EAte"}}},
         {"line 1: not UTF-8, read as Latin-1", "line 2: not UTF-8"}},
        {"a broken quote",
         "\"Heart\ncor\n\"Liver\"\nhepar\n",
         {{"Liver", {"hepar"}}},
         {"line 1: a structure's name without its closing quote"}},
        {"names before any structure",
         "cor\nkardia\n\"Liver\"\nhepar\n",
         {{"Liver", {"hepar"}}},
         {"line 1: an other name before the first structure"}},
        {"control characters", "\"Heart\"\nc\x01or\x7F\n", {{"Heart", {"c or\x7F"}}}, {}},
        {"a NUL byte", std::string("\"Heart\"\nc\0r\n", 12), {{"Heart", {"c r"}}}, {}},
        {"no line end at the end", "\"Heart\"\ncor", {{"Heart", {"cor"}}}, {}},
        {"a lone quote",
         "\"\n\"\"\nnothing\n",
         {{"", {"nothing"}}},
         {"line 1: a structure's name without its closing quote"}},
    };
    for (const BadCase& c : cases) {
        const OtherNamesReadResult read = Read(c.text);
        EXPECT_EQ(Contents(read.names), c.kept) << c.what;
        // An ASSERT here ends the whole test at the first case whose problem count differs.
        ASSERT_EQ(read.problems.size(), c.problems.size()) << c.what;
        for (std::size_t i = 0; i < c.problems.size(); ++i)
            EXPECT_NE(read.problems[i].find(c.problems[i]), std::string::npos)
                << c.what << ": " << read.problems[i];
    }
}

TEST(OtherNamesFile, AHugeFileOfOneLineEndsAndKeepsNothingOfIt) {
    // 8 << 20 is 8,388,608 bytes with no line end. The reader gives up with one problem and keeps
    // none of it.
    const OtherNamesReadResult read = Read(std::string(8 << 20, 'x'));
    EXPECT_TRUE(read.names.Empty());
    EXPECT_EQ(read.problems.size(), 1u);
}

TEST(OtherNamesFile, AStructureKeepsAtMostItsBoundOfNamesAndSaysHowManyWereSkipped) {
    // 100,000 names of one structure once took most of a minute (each checked against all before it).
    std::string text = "\"Heart\"\n";
    for (int i = 0; i < 100000; ++i)
        text += "name " + std::to_string(i) + "\n";
    text += "name 5\n\"Lung\"\npulmo\n";
    const OtherNamesReadResult read = Read(text);
    ASSERT_EQ(read.names.Structures().size(), 2u);
    const std::vector<std::string>& heart = *read.names.Find("Heart");
    ASSERT_EQ(heart.size(), OtherNames::kMaxOtherNamesPerStructure);
    EXPECT_EQ(heart.back(), "name 999");
    EXPECT_EQ(*read.names.Find("Lung"), std::vector<std::string>{"pulmo"});
    ASSERT_EQ(read.problems.size(), 1u);
    EXPECT_EQ(read.problems[0],
              "99000 other names skipped: a structure has at most 1000 and a file at most 1000000");
}

// The model holds four entries, one of them a Latin-1 byte name. Load writes the text byte for
// byte and loads it with messages going to sink.
class LoadOtherNamesTest : public testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"Heart", "left lung", "Cr\xE2ne", "fifth thoracic vertebra"})
            root.AddEntry(name);
    }
    OtherNames Load(const std::string& text) {
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before it is read.
        std::ofstream(dir.File("OtherNames.txt"), std::ios::binary) << text;
        return LoadOtherNames(root, dir.File("OtherNames.txt"), sink);
    }

    RootSelectionNode root;
    test::TempDir dir;
    test::RecordingSink sink;
};

TEST_F(LoadOtherNamesTest, WithoutTheFileThereAreNoOtherNamesAndNoMessage) {
    EXPECT_TRUE(LoadOtherNames(root, dir.File("OtherNames.txt"), sink).Empty());
    EXPECT_TRUE(sink.messages.empty());
}

// Matching is exact first, then ignoring case, and a UTF-8 name finds a Latin-1 entry. The results
// carry the model's own spelling. Names the model lacks go into one message that gives the file's
// path and each unknown name in quotes.
TEST_F(LoadOtherNamesTest, MatchesStructuresByNameThenLooselyAndNamesTheUnknownOnesInOneMessage) {
    const OtherNames names = Load("\"Heart\"\ncor\n"
                                  "\"LEFT LUNG\"\npulmo sinister\n" // loosely
                                  "\"Cr\u00E2ne\"\ncranium\n"       // UTF-8 for a Latin-1 name
                                  "\"Spleen\"\nlien\n"              // not in the model
                                  "\"Kidney\"\nren\n"               // nor this
                                  "\"fifth thoracic vertebra\"\nT5\n");
    EXPECT_EQ(Contents(names), (Names{{"Heart", {"cor"}},
                                      {"left lung", {"pulmo sinister"}},
                                      {"Cr\u00E2ne", {"cranium"}},
                                      {"fifth thoracic vertebra", {"T5"}}}));
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].title, kOtherNamesMessageTitle);
    const std::string& text = sink.messages[0].text;
    EXPECT_NE(text.find(dir.File("OtherNames.txt")), std::string::npos) << text;
    EXPECT_NE(text.find("\"Spleen\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"Kidney\""), std::string::npos) << text;

    // The search finds each entry by its other names, and the Latin-1 name by its decoded letters.
    const SearchIndex index(EntrySearchItems(root.entries, names));
    for (const auto& [typed, found] :
         std::vector<std::pair<const char*, const char*>>{{"cor", "Heart"},
                                                          {"pulmo", "left lung"},
                                                          {"cranium", "Cr\xE2ne"},
                                                          {"T5", "fifth thoracic vertebra"},
                                                          {"crane", "Cr\xE2ne"}}) {
        // Each match's item indexes root.entries.
        const auto matches = index.Find(typed);
        ASSERT_FALSE(matches.empty()) << typed;
        EXPECT_EQ(root.entries[matches.front().item]->GetName(), found) << typed;
    }
}

// Thirty unknown structures fill one message that counts twenty of them as more.
TEST_F(LoadOtherNamesTest, ManyProblemsMakeOneMessageThatCountsTheRest) {
    std::string text;
    for (int i = 0; i < 30; ++i)
        text += "\"missing " + std::to_string(i) + "\"\nx\n";
    Load(text);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_NE(sink.messages[0].text.find("(and 20 more)"), std::string::npos) << sink.messages[0].text;
}

TEST_F(LoadOtherNamesTest, ALinkToAMissingFileIsAMessage) {
    // symlink returns 0 when the link is made. The link's target is never created.
    ASSERT_EQ(symlink(dir.File("gone.txt").c_str(), dir.File("OtherNames.txt").c_str()), 0);
    EXPECT_TRUE(LoadOtherNames(root, dir.File("OtherNames.txt"), sink).Empty());
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_NE(sink.messages[0].text.find("it is a link to a file that does not exist"), std::string::npos)
        << sink.messages[0].text;
}

TEST_F(LoadOtherNamesTest, AFolderInPlaceOfTheFileIsAMessage) {
    // A folder at the file's path must give a message rather than an empty load without one.
    std::filesystem::create_directory(dir.File("OtherNames.txt"));
    EXPECT_TRUE(LoadOtherNames(root, dir.File("OtherNames.txt"), sink).Empty());
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_NE(sink.messages[0].text.find("cannot be read"), std::string::npos) << sink.messages[0].text;
}

} // namespace
} // namespace torsanel
