#include "search/NaturalOrder.h"

#include "search/SearchFolding.h"

#include <iterator>
#include <optional>

namespace torsanel {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Letters of folded text: a-z, and the bytes of what folding left outside ASCII.
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || static_cast<unsigned char>(c) >= 0x80;
}

// The ordinal words count as their numbers ("second rib" before "tenth rib", "tenth" before
// "eleventh"), as their digits do ("2nd", "10th"). Anatomy counts ribs, vertebrae, nerves and teeth
// up to twelve; a few more cost nothing.
constexpr std::string_view kOrdinals[] = {
    "first",     "second",    "third",       "fourth",     "fifth",      "sixth",      "seventh",
    "eighth",    "ninth",     "tenth",       "eleventh",   "twelfth",    "thirteenth", "fourteenth",
    "fifteenth", "sixteenth", "seventeenth", "eighteenth", "nineteenth", "twentieth",
};
constexpr std::string_view kOrdinalDigits[] = {"1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10",
                                               "11", "12", "13", "14", "15", "16", "17", "18", "19", "20"};

// A number that starts at text[at]: its significant digits (no leading zeros) and where it ends.
struct Number {
    std::string_view digits;
    std::size_t end;
};

std::optional<Number> NumberAt(std::string_view text, std::size_t at) {
    if (IsDigit(text[at])) {
        std::size_t first = at;
        while (first < text.size() && text[first] == '0')
            ++first;
        std::size_t end = first;
        while (end < text.size() && IsDigit(text[end]))
            ++end;
        return Number{text.substr(first, end - first), end};
    }
    // An ordinal word only as a whole word.
    if (!IsLetter(text[at]) || (at > 0 && IsLetter(text[at - 1])))
        return std::nullopt;
    std::size_t end = at;
    while (end < text.size() && IsLetter(text[end]))
        ++end;
    const std::string_view word = text.substr(at, end - at);
    // From "fifth" to "seventeenth": most words end here, before any comparison.
    if (word.size() < 5 || word.size() > 11)
        return std::nullopt;
    for (std::size_t k = 0; k < std::size(kOrdinals); ++k) {
        if (word == kOrdinals[k])
            return Number{kOrdinalDigits[k], end};
    }
    return std::nullopt;
}

} // namespace

int CompareFoldedNaturally(std::string_view a, std::string_view b) {
    // Texts are compared as strings of tokens: a number (a run of digits or an ordinal word) or any
    // other single byte. A number sorts against a byte as its digits would, so that the order stays
    // total: an ordinal word sorts among the numbers, not among the words of its letters.
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const std::optional<Number> x = NumberAt(a, i);
        const std::optional<Number> y = NumberAt(b, j);
        if (x && !y)
            return static_cast<unsigned char>(b[j]) < '0' ? 1 : -1;
        if (y && !x)
            return static_cast<unsigned char>(a[i]) < '0' ? -1 : 1;
        if (x && y) {
            // Numbers by value: without leading zeros the longer run is the larger number.
            if (x->digits.size() != y->digits.size())
                return x->digits.size() < y->digits.size() ? -1 : 1;
            if (const int c = x->digits.compare(y->digits); c != 0)
                return c < 0 ? -1 : 1;
            // Equal values: the shorter way of writing it first ("2" before "02" and "second").
            if (x->end - i != y->end - j)
                return x->end - i < y->end - j ? -1 : 1;
            if (const int c = a.substr(i, x->end - i).compare(b.substr(j, y->end - j)); c != 0)
                return c < 0 ? -1 : 1;
            i = x->end;
            j = y->end;
            continue;
        }
        if (a[i] != b[j])
            return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]) ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < a.size())
        return 1;
    return j < b.size() ? -1 : 0;
}

int NaturalCompare(std::string_view a, std::string_view b) {
    if (const int c = CompareFoldedNaturally(FoldLetters(a), FoldLetters(b)); c != 0)
        return c;
    const int c = a.compare(b);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

} // namespace torsanel
