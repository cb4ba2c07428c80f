// The search's matching and ranking, as one table of what a person types and what must come first,
// on a small set of names shaped like real anatomy (other names as the model tool writes them).
#include "search/SearchIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace torsanel {
namespace {

const std::vector<SearchItem> kItems = {
    {"right femur", {"right thigh bone", "FMA9611"}},
    {"left femur", {"left thigh bone", "FMA9612"}},
    {"head of left femur", {}},
    {"tenth thoracic vertebra", {"T10", "thoracic vertebra 10"}},
    {"fifth thoracic vertebra", {"T5", "thoracic vertebra 5", "FMA9922"}},
    {"first thoracic vertebra", {"T1", "thoracic vertebra 1"}},
    {"eleventh thoracic vertebra", {"T11", "thoracic vertebra 11"}},
    {"intervertebral disk of fifth thoracic vertebra", {"intervertebral disk of T5"}},
    {"vertebral column", {"spine", "backbone", "spinal column", "columna vertebralis"}},
    {"spinal cord", {"medulla spinalis"}},
    {"spine of left scapula", {}},
    {"left scapula", {"left shoulder blade"}},
    {"esophagus", {"gullet"}},
    {"esophageal artery", {}},
    {"cecum", {}},
    {"Haemal arch", {}},
    {"aqueous humour", {}},
    {"nerve fibre", {}},
    {"M\u00FCller's muscle", {}},
    {"rib 10", {}},
    {"rib 2", {}},
    {"rib 1", {}},
    {"left rib 10", {}},
    {"right rib 1", {}},
    {"right lung", {"pulmo dexter"}},
    {"left lung", {"pulmo sinister"}},
    {"left kidney", {"ren sinister"}},
    {"Lumbar vertebra L3", {"L3", "third lumbar vertebra"}},
    {"left fifth rib", {"left rib 5", "left 5th rib"}},
};

struct FirstCase {
    const char* typed;
    const char* first;             // null: nothing matches
    const char* through = nullptr; // the other name it is found through, if any
};

TEST(SearchIndex, FindsTheBestMatchFirst) {
    const SearchIndex index(kItems);
    const FirstCase cases[] = {
        {"left femur", "left femur"},
        {"LEFT FEMUR", "left femur"},
        {"femur left", "left femur"}, // any order; fewer other words than "head of left femur"
        {"fem le", "left femur"},     // word starts
        {"femur", "left femur"},      // two names alike: the natural order
        {"head fem", "head of left femur"},
        {"thigh bone", "left femur", "left thigh bone"},
        {"T5", "fifth thoracic vertebra", "T5"},
        {"t 5", "fifth thoracic vertebra", "T5"},
        {"t5", "fifth thoracic vertebra", "T5"},
        {"T1", "first thoracic vertebra", "T1"}, // not T10 or T11, which T1 begins
        {"T10", "tenth thoracic vertebra", "T10"},
        {"thoracic vertebra 5", "fifth thoracic vertebra", "thoracic vertebra 5"},
        {"fifth thoracic", "fifth thoracic vertebra"},
        {"disk T5", "intervertebral disk of fifth thoracic vertebra", "intervertebral disk of T5"},
        {"disc T5", "intervertebral disk of fifth thoracic vertebra", "intervertebral disk of T5"},
        {"FMA9922", "fifth thoracic vertebra", "FMA9922"},
        {"fma 9922", "fifth thoracic vertebra", "FMA9922"},
        {"9922", "fifth thoracic vertebra", "FMA9922"},
        {"esophagus", "esophagus"},
        {"oesophagus", "esophagus"},
        {"oesoph", "esophagus"},
        {"oesophageal", "esophageal artery"},
        {"gullet", "esophagus", "gullet"},
        {"backbone", "vertebral column", "backbone"},
        {"spine", "vertebral column", "spine"}, // the other name itself before "spine of left scapula"
        {"spin", "spinal cord"},                // word starts in names first, the shortest first
        {"shoulder blade", "left scapula", "left shoulder blade"},
        {"columna", "vertebral column", "columna vertebralis"},
        {"caecum", "cecum"},
        {"hemal", "Haemal arch"},
        {"haem", "Haemal arch"},
        {"humor", "aqueous humour"},
        {"fiber", "nerve fibre"},
        {"muller", "M\u00FCller's muscle"},
        {"M\u00DCLLERS", "M\u00FCller's muscle"},
        {"rib", "rib 1"},
        {"rib 1", "rib 1"},
        {"pulmo", "left lung", "pulmo sinister"},
        {"ren", "left kidney", "ren sinister"},
        {"ertebra", "vertebral column"},              // a substring only: the name with fewest other words
        {"oracic verteb", "first thoracic vertebra"}, // substrings, then the natural order
        {"L3", "Lumbar vertebra L3"},                 // ranked by its other name, shown by its name
        {"third lumbar", "Lumbar vertebra L3", "third lumbar vertebra"},
        {"5th rib", "left fifth rib", "left 5th rib"},
        {"rib 5", "left fifth rib", "left rib 5"},
        {"xyz", nullptr},
        {"femur xyz", nullptr},
        {"f x", nullptr}, // one letter does not match inside a word
    };
    for (const FirstCase& c : cases) {
        const std::vector<SearchIndex::Match> found = index.Find(c.typed);
        if (!c.first) {
            EXPECT_TRUE(found.empty()) << c.typed << " found " << index.Item(found.front().item).name;
            continue;
        }
        ASSERT_FALSE(found.empty()) << c.typed;
        const SearchItem& item = index.Item(found.front().item);
        EXPECT_EQ(item.name, c.first) << c.typed;
        const std::string through =
            found.front().otherName < 0 ? "" : item.otherNames[found.front().otherName];
        EXPECT_EQ(through, c.through ? c.through : "") << c.typed;
    }
}

std::vector<std::string> Names(const SearchIndex& index, const std::vector<SearchIndex::Match>& found) {
    std::vector<std::string> names;
    for (const SearchIndex::Match& m : found)
        names.push_back(index.Item(m.item).name);
    return names;
}

TEST(SearchIndex, RanksByHowWellThenByExtraWordsThenNaturally) {
    const SearchIndex index(kItems);
    EXPECT_EQ(Names(index, index.Find("rib")),
              (std::vector<std::string>{"rib 1", "rib 2", "rib 10", "left fifth rib", "left rib 10",
                                        "right rib 1"}));
    // Whole words before words that only begin with the typed ones.
    EXPECT_EQ(Names(index, index.Find("rib 1")),
              (std::vector<std::string>{"rib 1", "right rib 1", "rib 10", "left rib 10"}));
    EXPECT_EQ(Names(index, index.Find("femur")),
              (std::vector<std::string>{"left femur", "right femur", "head of left femur"}));
    // The name itself, then other names, then substrings.
    EXPECT_EQ(Names(index, index.Find("thoracic vertebra 1")),
              (std::vector<std::string>{"first thoracic vertebra", "tenth thoracic vertebra",
                                        "eleventh thoracic vertebra"}));
    // Each item once, through its best text.
    const std::vector<SearchIndex::Match> t5 = index.Find("T5");
    EXPECT_EQ(Names(index, t5), (std::vector<std::string>{"fifth thoracic vertebra",
                                                          "intervertebral disk of fifth thoracic vertebra"}));
    // Not "left 5th rib": neither "t" nor "5" begins a word of it.
}

// Ribs named as the BodyParts3D tables name them, with the other names the model tool gives them.
TEST(SearchIndex, OrdinalWordsRankByTheirValue) {
    const SearchIndex index({
        {"left twelfth rib", {"left rib 12", "left 12th rib"}},
        {"left eleventh rib", {"left rib 11", "left 11th rib"}},
        {"left tenth rib", {"left rib 10", "left 10th rib"}},
        {"left eighth rib", {"left rib 8", "left 8th rib"}},
        {"left fifth rib", {"left rib 5", "left 5th rib"}},
        {"left first rib", {"left rib 1", "left 1st rib"}},
        {"left second rib", {"left rib 2", "left 2nd rib"}},
        {"right first rib", {"right rib 1", "right 1st rib"}},
        {"rib cage", {"thoracic cage"}},
    });
    EXPECT_EQ(Names(index, index.Find("rib")),
              (std::vector<std::string>{"rib cage", "left first rib", "left second rib", "left fifth rib",
                                        "left eighth rib", "left tenth rib", "left eleventh rib",
                                        "left twelfth rib", "right first rib"}));
    EXPECT_EQ(Names(index, index.Find("rib 1")),
              (std::vector<std::string>{"left first rib", "right first rib", "left tenth rib",
                                        "left eleventh rib", "left twelfth rib"}));
    EXPECT_EQ(Names(index, index.Find("left rib 1")).front(), "left first rib");
}

TEST(SearchIndex, AnEmptyTextFindsEverythingInNaturalOrder) {
    const SearchIndex index(kItems);
    for (const char* text : {"", "   ", "--"}) {
        const std::vector<SearchIndex::Match> all = index.Find(text);
        ASSERT_EQ(all.size(), kItems.size()) << text;
        const std::vector<std::string> names = Names(index, all);
        // Ordinal words count as numbers, which come before words.
        EXPECT_EQ(names.front(), "first thoracic vertebra");
        EXPECT_EQ(names[4], "aqueous humour");
        EXPECT_LT(std::find(names.begin(), names.end(), "rib 2"),
                  std::find(names.begin(), names.end(), "rib 10"));
        for (const SearchIndex::Match& m : all)
            EXPECT_EQ(m.otherName, -1);
    }
}

TEST(SearchIndex, ToleratesAnyBytesAndOddItems) {
    const SearchIndex index(
        {{"", {}}, {"\xFF\xFE", {"\xC3"}}, {"a", {"", "A", "a"}}, {"x", {std::string(300, 'y')}}});
    EXPECT_EQ(index.Find("a").size(), 1u);
    EXPECT_EQ(index.Find("a").front().otherName, -1);
    EXPECT_EQ(index.Find(std::string(200, 'y')).size(), 1u);
    EXPECT_TRUE(index.Find("\xFF").size() == 4u); // folds to no word: everything
    // A name of more words than the search looks at is still found by its first ones, and by the
    // others as substrings.
    std::string many;
    for (char a = 'a'; a < 'e'; ++a) {
        for (char b = 'a'; b <= 'z'; ++b)
            many += std::string("x") + a + b + " ";
    }
    const SearchIndex big({{many, {}}});
    EXPECT_EQ(big.Find("xaa xab").size(), 1u);
    EXPECT_EQ(big.Find("xdv").size(), 1u);
    EXPECT_TRUE(SearchIndex().Find("a").empty());
}

} // namespace
} // namespace torsanel
