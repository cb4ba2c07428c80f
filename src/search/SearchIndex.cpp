#include "search/SearchIndex.h"

#include "search/NaturalOrder.h"
#include "search/SearchFolding.h"

#include <algorithm>
#include <array>
#include <bit>
#include <numeric>

namespace torsanel {

namespace {

constexpr std::uint8_t kNoMatch = 0xFF;
constexpr std::uint8_t kRanks = 7;
// Words beyond the typed ones are counted up to this; more count as this many.
constexpr std::uint8_t kExtraLimit = 15;
// Typed words that begin a word without being all of it are counted up to this.
constexpr std::uint8_t kPartialLimit = 7;
// Words of a text past this many are not looked at for word starts (names are far shorter).
constexpr std::size_t kMaxWords = 64;

struct Span {
    std::uint32_t begin, length;
};

// The spans of the words of a folded text (words joined by single spaces).
std::size_t SplitWords(std::string_view text, std::array<Span, kMaxWords>& words) {
    std::size_t count = 0;
    std::size_t start = 0;
    while (start < text.size() && count < kMaxWords) {
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos)
            end = text.size();
        words[count++] = {static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(end - start)};
        start = end + 1;
    }
    return count;
}

std::size_t WordCount(std::string_view folded) {
    return folded.empty() ? 0 : static_cast<std::size_t>(std::count(folded.begin(), folded.end(), ' ')) + 1;
}

std::vector<std::string_view> Words(std::string_view folded) {
    std::vector<std::string_view> words;
    std::size_t start = 0;
    while (start < folded.size()) {
        std::size_t end = folded.find(' ', start);
        if (end == std::string_view::npos)
            end = folded.size();
        words.push_back(folded.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

// A bit for the first byte of a word: letters and digits have their own, other bytes share the rest.
std::uint64_t WordStartBit(char first) {
    const auto c = static_cast<unsigned char>(first);
    if (c >= 'a' && c <= 'z')
        return std::uint64_t{1} << (c - 'a');
    if (c >= '0' && c <= '9')
        return std::uint64_t{1} << (26 + c - '0');
    return std::uint64_t{1} << (36 + c % 28);
}

std::uint64_t WordStarts(std::string_view folded) {
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < folded.size(); ++i) {
        if (i == 0 || folded[i - 1] == ' ' || folded[i - 1] == '\n')
            bits |= WordStartBit(folded[i]);
    }
    return bits;
}

// Adds the pairs of adjacent characters inside the words of a folded text to bits.
void AddPairs(std::string_view folded, std::array<std::uint64_t, 4>& bits) {
    for (std::size_t i = 0; i + 1 < folded.size(); ++i) {
        const auto a = static_cast<unsigned char>(folded[i]), b = static_cast<unsigned char>(folded[i + 1]);
        if (a == ' ' || a == '\n' || b == ' ' || b == '\n')
            continue;
        const unsigned bit = (a * 31u + b) & 255u;
        bits[bit >> 6] |= std::uint64_t{1} << (bit & 63u);
    }
}

bool HasPairs(const std::array<std::uint64_t, 4>& have, const std::array<std::uint64_t, 4>& need) {
    return (have[0] & need[0]) == need[0] && (have[1] & need[1]) == need[1] &&
           (have[2] & need[2]) == need[2] && (have[3] & need[3]) == need[3];
}

} // namespace

struct SearchIndex::Query {
    std::string plain, spelt;
    std::vector<std::string_view> plainWords, speltWords;
    // Longest word first: it rules out most items at the first test.
    std::vector<std::size_t> testOrder;
    // The first characters that words of one character need at the start of some word.
    std::uint64_t neededStarts = 0;
    // Per typed word, its pairs of characters plain and with spellings made alike.
    std::vector<std::array<std::uint64_t, 4>> plainPairs, speltPairs;
};

struct SearchIndex::Rank {
    std::uint8_t rank = kNoMatch;
    std::uint8_t partial = 0;
    std::uint8_t extra = 0;
    std::int32_t otherName = -1;

    bool operator<(const Rank& other) const {
        if (rank != other.rank)
            return rank < other.rank;
        return partial != other.partial ? partial < other.partial : extra < other.extra;
    }
    // The place of the rank in the order of results; the natural order decides within one.
    std::uint32_t Key() const { return (rank * (kPartialLimit + 1u) + partial) * (kExtraLimit + 1u) + extra; }
};

SearchIndex::SearchIndex(std::vector<SearchItem> items) : items_(std::move(items)) {
    // The natural order of the names, decided once: a search then only keeps it.
    std::vector<std::string> keys;
    keys.reserve(items_.size());
    for (const SearchItem& item : items_)
        keys.push_back(FoldLetters(item.name));
    std::vector<std::uint32_t> order(items_.size());
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        if (const int c = CompareFoldedNaturally(keys[a], keys[b]); c != 0)
            return c < 0;
        return items_[a].name < items_[b].name;
    });

    slots_.reserve(items_.size());
    for (const std::uint32_t number : order) {
        const SearchItem& item = items_[number];
        // The name, then every other name that folds to words and differs from the name and from
        // the ones before it.
        std::vector<std::pair<std::string, std::int32_t>> folded;
        folded.emplace_back(FoldForSearch(item.name), -1);
        for (std::size_t k = 0; k < item.otherNames.size(); ++k) {
            std::string f = FoldForSearch(item.otherNames[k]);
            const bool known =
                std::any_of(folded.begin(), folded.end(), [&](const auto& t) { return t.first == f; });
            if (!f.empty() && !known)
                folded.emplace_back(std::move(f), static_cast<std::int32_t>(k));
        }
        Slot slot{};
        slot.item = number;
        slot.firstText = static_cast<std::uint32_t>(texts_.size());
        slot.textCount = static_cast<std::uint32_t>(folded.size());
        slot.plain = static_cast<std::uint32_t>(arena_.size());
        std::vector<std::string> spelt;
        bool differs = false;
        for (const auto& [text, otherName] : folded) {
            if (arena_.size() != slot.plain)
                arena_ += '\n';
            const auto at = static_cast<std::uint32_t>(arena_.size());
            arena_ += text;
            texts_.push_back({at, static_cast<std::uint32_t>(text.size()), at,
                              static_cast<std::uint32_t>(text.size()),
                              static_cast<std::uint32_t>(WordCount(text)), otherName, 0});
            spelt.push_back(FoldSpelling(text));
            differs = differs || spelt.back() != text;
        }
        slot.plainLength = static_cast<std::uint32_t>(arena_.size()) - slot.plain;
        slot.spelt = slot.plain;
        slot.speltLength = slot.plainLength;
        if (differs) {
            slot.spelt = static_cast<std::uint32_t>(arena_.size());
            for (std::size_t k = 0; k < spelt.size(); ++k) {
                if (k != 0)
                    arena_ += '\n';
                Text& t = texts_[slot.firstText + k];
                t.spelt = static_cast<std::uint32_t>(arena_.size());
                t.speltLength = static_cast<std::uint32_t>(spelt[k].size());
                arena_ += spelt[k];
            }
            slot.speltLength = static_cast<std::uint32_t>(arena_.size()) - slot.spelt;
        }
        slot.wordStarts = WordStarts(std::string_view(arena_).substr(slot.plain, slot.plainLength)) |
                          WordStarts(std::string_view(arena_).substr(slot.spelt, slot.speltLength));
        slot.pairs = {};
        AddPairs(std::string_view(arena_).substr(slot.plain, slot.plainLength), slot.pairs);
        AddPairs(std::string_view(arena_).substr(slot.spelt, slot.speltLength), slot.pairs);
        for (std::size_t k = 0; k < slot.textCount; ++k) {
            Text& t = texts_[slot.firstText + k];
            t.wordStarts = WordStarts(std::string_view(arena_).substr(t.plain, t.plainLength)) |
                           WordStarts(std::string_view(arena_).substr(t.spelt, t.speltLength));
        }
        slots_.push_back(slot);
    }
}

std::vector<SearchIndex::Match> SearchIndex::All() const {
    std::vector<Match> all;
    all.reserve(slots_.size());
    for (const Slot& slot : slots_)
        all.push_back({slot.item, -1});
    return all;
}

std::vector<SearchIndex::Match> SearchIndex::Find(std::string_view text) const {
    Query query;
    query.plain = FoldForSearch(text);
    if (query.plain.empty())
        return All();
    query.spelt = FoldSpelling(query.plain);
    query.plainWords = Words(query.plain);
    query.speltWords = Words(query.spelt);
    query.testOrder.resize(query.plainWords.size());
    std::iota(query.testOrder.begin(), query.testOrder.end(), std::size_t{0});
    std::stable_sort(query.testOrder.begin(), query.testOrder.end(), [&](std::size_t a, std::size_t b) {
        return query.plainWords[a].size() > query.plainWords[b].size();
    });
    for (const std::string_view word : query.plainWords) {
        if (word.size() == 1)
            query.neededStarts |= WordStartBit(word.front());
    }
    for (std::size_t i = 0; i < query.plainWords.size(); ++i) {
        AddPairs(query.plainWords[i], query.plainPairs.emplace_back());
        AddPairs(query.speltWords[i], query.speltPairs.emplace_back());
    }

    struct Hit {
        std::uint32_t slot;
        std::int32_t otherName;
        std::uint32_t key;
    };
    std::vector<Hit> hits;
    std::array<std::uint32_t, kRanks*(kPartialLimit + 1) * (kExtraLimit + 1) + 1> counts{};
    for (std::uint32_t s = 0; s < slots_.size(); ++s) {
        const Rank rank = RankSlot(slots_[s], query);
        if (rank.rank == kNoMatch)
            continue;
        const std::uint32_t key = rank.Key();
        hits.push_back({s, rank.otherName, key});
        ++counts[key + 1];
    }
    // Sorted by key, and within a key in the natural order in which the slots were visited.
    std::partial_sum(counts.begin(), counts.end(), counts.begin());
    std::vector<Match> matches(hits.size());
    for (const Hit& hit : hits)
        matches[counts[hit.key]++] = {slots_[hit.slot].item, hit.otherName};
    return matches;
}

SearchIndex::Rank SearchIndex::RankSlot(const Slot& slot, const Query& query) const {
    // A typed word of one character must begin a word, and a word that begins a word also occurs in
    // the text, so an item in which some typed word occurs nowhere is no match; most items end here,
    // after a plain search per typed word.
    if ((slot.wordStarts & query.neededStarts) != query.neededStarts)
        return {};
    for (std::size_t i = 0; i < query.plainPairs.size(); ++i) {
        if (!HasPairs(slot.pairs, query.plainPairs[i]) && !HasPairs(slot.pairs, query.speltPairs[i]))
            return {};
    }
    const std::string_view plain(arena_.data() + slot.plain, slot.plainLength);
    const std::string_view spelt(arena_.data() + slot.spelt, slot.speltLength);
    const bool sameItemSpelling = slot.spelt == slot.plain;
    for (const std::size_t i : query.testOrder) {
        if (plain.find(query.plainWords[i]) != std::string_view::npos)
            continue;
        if ((!sameItemSpelling || query.speltWords[i] != query.plainWords[i]) &&
            spelt.find(query.speltWords[i]) != std::string_view::npos)
            continue;
        return {};
    }
    const Rank name = RankText(texts_[slot.firstText], query, true);
    Rank best = name;
    for (std::uint32_t k = 1; k < slot.textCount && best.rank > 0; ++k) {
        const Text& text = texts_[slot.firstText + k];
        // A structure has many other names (its names in other languages among them), and most are
        // not what was typed: only one that is the typed text itself ranks above a name whose words
        // begin with the typed ones, and one that lacks a typed word ranks nowhere.
        if (best.rank <= 3) {
            if (IsTypedText(text, query))
                best = {1, 0, 0, text.otherName};
            continue;
        }
        if (!HoldsTypedWords(text, query))
            continue;
        const Rank other = RankText(text, query, false);
        if (other < best)
            best = other;
    }
    // A name whose own words begin with the typed ones explains the match: the other name ranks
    // it ("T5" itself for "Thoracic vertebra T5") but is not shown.
    if (name.rank <= 3)
        best.otherName = -1;
    return best;
}

bool SearchIndex::IsTypedText(const Text& text, const Query& query) const {
    return std::string_view(arena_.data() + text.plain, text.plainLength) == query.plain ||
           std::string_view(arena_.data() + text.spelt, text.speltLength) == query.spelt;
}

bool SearchIndex::HoldsTypedWords(const Text& text, const Query& query) const {
    if ((text.wordStarts & query.neededStarts) != query.neededStarts)
        return false;
    const std::string_view plain(arena_.data() + text.plain, text.plainLength);
    const std::string_view spelt(arena_.data() + text.spelt, text.speltLength);
    for (std::size_t i = 0; i < query.plainWords.size(); ++i) {
        if (plain.find(query.plainWords[i]) == std::string_view::npos &&
            spelt.find(query.speltWords[i]) == std::string_view::npos)
            return false;
    }
    return true;
}

SearchIndex::Rank SearchIndex::RankText(const Text& text, const Query& query, bool isName) const {
    const std::string_view plain(arena_.data() + text.plain, text.plainLength);
    const std::string_view spelt(arena_.data() + text.spelt, text.speltLength);
    const std::int32_t otherName = isName ? -1 : text.otherName;
    if (plain == query.plain || spelt == query.spelt)
        return {static_cast<std::uint8_t>(isName ? 0 : 1), 0, 0, otherName};

    const std::size_t typed = query.plainWords.size();
    const auto extra = static_cast<std::uint8_t>(
        std::min<std::size_t>(text.words > typed ? text.words - typed : 0, kExtraLimit));

    std::array<Span, kMaxWords> plainWords, speltWords;
    const std::size_t count = SplitWords(plain, plainWords);
    SplitWords(spelt, speltWords);
    bool allBegin = true, inOrder = true;
    std::size_t next = 0; // the first word the next typed word may begin, for the typed order
    std::size_t partial = 0;
    for (std::size_t i = 0; i < typed && allBegin; ++i) {
        const std::string_view p = query.plainWords[i], s = query.speltWords[i];
        std::uint64_t begins = 0;
        bool whole = false;
        for (std::size_t j = 0; j < count; ++j) {
            const std::string_view pw = plain.substr(plainWords[j].begin, plainWords[j].length);
            const std::string_view sw = spelt.substr(speltWords[j].begin, speltWords[j].length);
            if (pw.starts_with(p) || sw.starts_with(s)) {
                begins |= std::uint64_t{1} << j;
                whole = whole || pw.size() == p.size() || sw.size() == s.size();
            }
        }
        partial += whole ? 0 : 1;
        allBegin = begins != 0;
        const std::uint64_t later = next >= kMaxWords ? 0 : begins & (~std::uint64_t{0} << next);
        if (later == 0) {
            inOrder = false;
        } else if (inOrder) {
            next = static_cast<std::size_t>(std::countr_zero(later)) + 1;
        }
    }
    if (allBegin) {
        return {static_cast<std::uint8_t>(isName ? (inOrder ? 2 : 3) : 4),
                static_cast<std::uint8_t>(std::min<std::size_t>(partial, kPartialLimit)), extra, otherName};
    }

    // Inside words only words of two characters or more: one letter occurs in nearly every name.
    for (std::size_t i = 0; i < typed; ++i) {
        if (query.plainWords[i].size() < 2 || (plain.find(query.plainWords[i]) == std::string_view::npos &&
                                               spelt.find(query.speltWords[i]) == std::string_view::npos))
            return {};
    }
    return {static_cast<std::uint8_t>(isName ? 5 : 6), 0, extra, otherName};
}

} // namespace torsanel
