#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace torsanel {

// One thing that can be found: its name and its other names (abbreviations, lay and Latin names,
// ids), all UTF-8.
struct SearchItem {
    std::string name;
    std::vector<std::string> otherNames;
};

// Finds items by what a person types, best first. Every typed word must begin a word of the name or
// of one other name, in any order, ignoring case, accents and British or American spelling
// (SearchFolding.h). The ranking, from the best:
//   0  the name itself;
//   1  an other name itself ("T5", "backbone");
//   2  every word begins a word of the name, in the typed order;
//   3  the same in any order ("femur left" for "left femur");
//   4  every word begins a word of one other name;
//   5  every word occurs somewhere in the name (a word of one character only at a word's start);
//   6  the same in one other name.
// Within a rank, the names in which more typed words are whole words come first ("rib 1" before "rib
// 10" for "rib 1"), then those with fewer words beyond the typed ones ("left femur" before "head of
// left femur"), then the natural order of names ("rib 2" before "rib 10").
//
// Built once; every name is folded then, so a search folds only the typed text and then reads one
// block of memory in the order of its results.
class SearchIndex {
  public:
    struct Match {
        std::uint32_t item; // the number of the item: its place in the list the index was made of
        // The other name it was found through, or -1 for its own name (also when the words of its name
        // begin with the typed ones, though an other name ranked it higher).
        std::int32_t otherName;
    };

    SearchIndex() = default;
    explicit SearchIndex(std::vector<SearchItem> items);

    std::vector<Match> Find(std::string_view text) const;
    // Every item, in the natural order of the names: what a text without a word finds.
    std::vector<Match> All() const;

    std::size_t Size() const { return items_.size(); }
    const SearchItem& Item(std::uint32_t item) const { return items_[item]; }

  private:
    // One folded text of an item: the words of the name or an other name joined by spaces, plain and
    // with spellings made alike (the same range when they do not differ).
    using PairBits = std::array<std::uint64_t, 4>;
    struct Text {
        std::uint32_t plain, plainLength;
        std::uint32_t spelt, speltLength;
        std::uint32_t words;
        std::int32_t otherName;
        // The first characters of its words (as Slot::wordStarts).
        std::uint64_t wordStarts;
    };
    // An item, in the natural order: its texts, the name first, and the range of its folded texts in
    // the arenas, for a quick test whether a typed word occurs at all.
    struct Slot {
        std::uint32_t item;
        std::uint32_t firstText, textCount;
        std::uint32_t plain, plainLength;
        std::uint32_t spelt, speltLength;
        // The first characters of all its words (WordStartBit): a typed word of one character, which
        // must begin a word, rules the item out at one test.
        std::uint64_t wordStarts;
        // The pairs of adjacent characters inside its words (PairBits): a typed word whose pairs are
        // not all there occurs nowhere in it, which rules most items out without reading their texts.
        PairBits pairs;
    };
    struct Query;
    struct Rank;

    Rank RankSlot(const Slot& slot, const Query& query) const;
    Rank RankText(const Text& text, const Query& query, bool isName) const;
    // Whether the text is the typed text itself; whether each typed word occurs in it.
    bool IsTypedText(const Text& text, const Query& query) const;
    bool HoldsTypedWords(const Text& text, const Query& query) const;

    std::vector<SearchItem> items_;
    std::vector<Slot> slots_;
    std::vector<Text> texts_;
    std::string arena_;
};

} // namespace torsanel
