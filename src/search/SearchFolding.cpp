/*
 * Turns UTF-8 text into the keys the search and the natural order compare. NextCodePoint decodes
 * one code point, and Classify says whether it is a letter, a digit, a joiner or a separator,
 * giving its folded form. FoldForSearch builds words separated by single spaces from these kinds,
 * then JoinOrdinals glues ordinal endings back onto their numbers. FoldSpelling rewrites each word
 * of such a result through FoldWordSpelling and keeps each word in its place. FoldLetters folds
 * only letters and digits and copies every other byte unchanged. No state is shared between calls.
 */
#include "search/SearchFolding.h"

#include <algorithm>

namespace torsanel {

namespace {

// A Joiner is dropped without ending a word; a Separator ends the current word.
enum class Kind { Letter, Digit, Joiner, Separator };

// Letters with accents and ligatures of Latin-1 and Latin Extended-A, by their base letters.
struct LetterRange {
    // Both bounds are inclusive.
    char32_t first, last;
    const char* base; // empty: not a letter
};
// The ranges cover every code point from 0xC0 to 0x17F without a gap, so Classify's table loop
// always returns for that span.
constexpr LetterRange kLatinLetters[] = {
    {0xC0, 0xC5, "a"},    {0xC6, 0xC6, "ae"},   {0xC7, 0xC7, "c"},   {0xC8, 0xCB, "e"},   {0xCC, 0xCF, "i"},
    {0xD0, 0xD0, "d"},    {0xD1, 0xD1, "n"},    {0xD2, 0xD6, "o"},   {0xD7, 0xD7, ""},    {0xD8, 0xD8, "o"},
    {0xD9, 0xDC, "u"},    {0xDD, 0xDD, "y"},    {0xDE, 0xDE, "th"},  {0xDF, 0xDF, "ss"},  {0xE0, 0xE5, "a"},
    {0xE6, 0xE6, "ae"},   {0xE7, 0xE7, "c"},    {0xE8, 0xEB, "e"},   {0xEC, 0xEF, "i"},   {0xF0, 0xF0, "d"},
    {0xF1, 0xF1, "n"},    {0xF2, 0xF6, "o"},    {0xF7, 0xF7, ""},    {0xF8, 0xF8, "o"},   {0xF9, 0xFC, "u"},
    {0xFD, 0xFD, "y"},    {0xFE, 0xFE, "th"},   {0xFF, 0xFF, "y"},   {0x100, 0x105, "a"}, {0x106, 0x10D, "c"},
    {0x10E, 0x111, "d"},  {0x112, 0x11B, "e"},  {0x11C, 0x123, "g"}, {0x124, 0x127, "h"}, {0x128, 0x131, "i"},
    {0x132, 0x133, "ij"}, {0x134, 0x135, "j"},  {0x136, 0x138, "k"}, {0x139, 0x142, "l"}, {0x143, 0x14B, "n"},
    {0x14C, 0x151, "o"},  {0x152, 0x153, "oe"}, {0x154, 0x159, "r"}, {0x15A, 0x161, "s"}, {0x162, 0x167, "t"},
    {0x168, 0x173, "u"},  {0x174, 0x175, "w"},  {0x176, 0x178, "y"}, {0x179, 0x17E, "z"}, {0x17F, 0x17F, "s"},
};

// Decodes one code point; a byte that does not start a valid sequence stands for itself as a
// separator, so any input folds to something.
char32_t NextCodePoint(std::string_view text, std::size_t& at, bool& valid) {
    const auto c = static_cast<unsigned char>(text[at]);
    valid = true;
    if (c < 0x80) {
        ++at;
        return c;
    }
    // Continuation bytes (0x80 to 0xBF) give length 0 and are invalid as a first byte.
    std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
    // A sequence cut short by the end of the text consumes only its first byte; the bytes after it
    // are decoded on their own.
    if (length == 0 || at + length > text.size()) {
        valid = false;
        ++at;
        return c;
    }
    // The mask keeps the payload bits of the first byte: 0x1F for 2 bytes, 0x0F for 3 and 0x07 for
    // 4. For example, 0xC3 0xA9 gives (0xC3 & 0x1F) = 3, then (3 << 6) | 0x29 = 0xE9.
    char32_t cp = c & (0x3F >> (length - 1));
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        if ((next & 0xC0) != 0x80) {
            valid = false;
            // After a bad continuation byte only the first byte is consumed, so the next byte is
            // tried as a new start.
            ++at;
            return c;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    at += length;
    return cp;
}

// The inverse of NextCodePoint, used for letters outside the Latin table.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// What a code point is to the search, and its folded letters in folded (for letters and digits).
Kind Classify(char32_t cp, std::string& folded) {
    // Cleared first, so joiners and separators leave folded empty.
    folded.clear();
    if (cp < 0x80) {
        if (cp >= 'A' && cp <= 'Z') {
            folded += static_cast<char>(cp - 'A' + 'a');
            return Kind::Letter;
        }
        if (cp >= 'a' && cp <= 'z') {
            folded += static_cast<char>(cp);
            return Kind::Letter;
        }
        if (cp >= '0' && cp <= '9') {
            folded += static_cast<char>(cp);
            return Kind::Digit;
        }
        // The ASCII apostrophe joins, so "Müller's" stays one word, "mullers".
        return cp == '\'' ? Kind::Joiner : Kind::Separator;
    }
    if (cp < 0xC0)
        return Kind::Separator; // controls, no-break space, signs
    if (cp <= 0x17F) {
        for (const LetterRange& r : kLatinLetters) {
            if (cp >= r.first && cp <= r.last) {
                folded = r.base;
                return folded.empty() ? Kind::Separator : Kind::Letter;
            }
        }
    }
    if (cp == 0x2019 || cp == 0x2018 || cp == 0x02BC || cp == 0xFEFF)
        return Kind::Joiner; // typographic apostrophes; a byte order mark
    if ((cp >= 0x2000 && cp <= 0x206F) || cp == 0x3000 || (cp >= 0xD800 && cp <= 0xDFFF))
        return Kind::Separator; // spaces, dashes, quotation marks
    // Greek and Cyrillic capitals have lower-case letters at a fixed distance.
    if ((cp >= 0x391 && cp <= 0x3A9 && cp != 0x3A2) || (cp >= 0x410 && cp <= 0x42F))
        cp += 0x20;
    else if (cp >= 0x400 && cp <= 0x40F)
        cp += 0x50;
    // Every other code point counts as a letter, lowered where the fixed distance applies and
    // re-encoded, so scripts without case keep their letters as they are.
    AppendUtf8(folded, cp);
    return Kind::Letter;
}

bool EndsWith(std::string_view word, std::string_view end) {
    return word.size() >= end.size() && word.substr(word.size() - end.size()) == end;
}

void FoldWordSpelling(std::string_view word, std::string& out) {
    // Done before the ae/oe step and returned directly: "disc" and "discs" become "disk" and
    // "disks".
    if (word == "disc" || word == "discs") {
        out += word == "disc" ? "disk" : "disks";
        return;
    }
    std::string w;
    w.reserve(word.size());
    for (std::size_t i = 0; i < word.size(); ++i) {
        // Only the 'a' or 'o' of the pair is dropped. For "oesophagus", at i=0 the pair lies
        // inside, so the result is "esophagus". In "toe", i+2 equals the size, so the word is
        // kept.
        const bool pair = (word[i] == 'a' || word[i] == 'o') && i + 1 < word.size() && word[i + 1] == 'e';
        // Inside the word only: a final "ae", "oe", "aes" or "oes" stays.
        const bool inside = i + 2 < word.size() && !(i + 3 == word.size() && word[i + 2] == 's');
        if (!(pair && inside))
            w += word[i];
    }
    const std::size_t n = w.size();
    // The -our rule needs five letters, so "four" stays. "humour" (n=6) loses the 'u' at n-2 and
    // becomes "humor".
    if (n >= 5 && EndsWith(w, "our")) {
        w.erase(n - 2, 1); // -our: -or
    } else if (n >= 6 && EndsWith(w, "ours")) {
        // "colours" loses the 'u' at n-3 and becomes "colors".
        w.erase(n - 3, 1);
    } else if (n >= 4 && (EndsWith(w, "tre") || EndsWith(w, "bre"))) {
        // "fibre" replaces its last two letters with "er" and becomes "fiber"; "fibres" on the
        // next branch becomes "fibers".
        w.replace(n - 2, 2, "er");
    } else if (n >= 5 && (EndsWith(w, "tres") || EndsWith(w, "bres"))) {
        w.replace(n - 3, 2, "er");
    }
    out += w;
}

bool IsDigits(std::string_view word) {
    return !word.empty() &&
           std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "5th", "1st": a number and its ordinal ending are one word, so "5" begins it and "th" begins none.
std::string JoinOrdinals(const std::string& folded) {
    // FoldForSearch splits "5th rib" into "5 th rib", because the kind changes from digit to
    // letter; here the space before "th" is dropped again, which gives "5th rib".
    std::string out;
    out.reserve(folded.size());
    std::string_view previous;
    for (std::size_t start = 0; start < folded.size();) {
        std::size_t end = folded.find(' ', start);
        if (end == std::string::npos)
            end = folded.size();
        const std::string_view word = std::string_view(folded).substr(start, end - start);
        const bool ending = word == "st" || word == "nd" || word == "rd" || word == "th";
        if (!out.empty() && !(ending && IsDigits(previous)))
            out += ' ';
        out += word;
        previous = word;
        start = end + 1;
    }
    return out;
}

} // namespace

std::string FoldForSearch(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::string folded;
    Kind last = Kind::Separator;
    // space records a separator since the last word; last records the kind of that word, so a
    // switch between letters and digits ("T5" to "t 5") also starts a new word.
    bool space = false;
    for (std::size_t at = 0; at < utf8.size();) {
        bool valid = true;
        const char32_t cp = NextCodePoint(utf8, at, valid);
        const Kind kind = valid ? Classify(cp, folded) : Kind::Separator;
        if (kind == Kind::Joiner)
            continue;
        if (kind == Kind::Separator) {
            // Leading separators set no space because out is still empty, and trailing ones never
            // write one, because a space is only added before the next word.
            space = !out.empty();
            last = Kind::Separator;
            continue;
        }
        if (space || (last != Kind::Separator && last != kind))
            out += ' ';
        space = false;
        out += folded;
        last = kind;
    }
    return JoinOrdinals(out);
}

std::string FoldSpelling(std::string_view folded) {
    std::string out;
    out.reserve(folded.size());
    // The test is <= so that an empty text still passes once through the loop with an empty word;
    // for a non-empty text, start passes the end after the last word.
    for (std::size_t start = 0; start <= folded.size();) {
        std::size_t end = folded.find(' ', start);
        if (end == std::string_view::npos)
            end = folded.size();
        // A space before each word after the first keeps the n-th word in the n-th place.
        if (start != 0)
            out += ' ';
        FoldWordSpelling(folded.substr(start, end - start), out);
        start = end + 1;
    }
    return out;
}

std::string FoldLetters(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::string folded;
    for (std::size_t at = 0; at < utf8.size();) {
        // from marks where this code point began, so the else branch copies exactly the bytes
        // consumed: one raw byte for an invalid sequence, and the whole sequence for a separator
        // or apostrophe, so "Rib-2" becomes "rib-2".
        const std::size_t from = at;
        bool valid = true;
        const char32_t cp = NextCodePoint(utf8, at, valid);
        const Kind kind = valid ? Classify(cp, folded) : Kind::Separator;
        if (kind == Kind::Letter || kind == Kind::Digit)
            out += folded;
        else
            out.append(utf8.substr(from, at - from));
    }
    return out;
}

} // namespace torsanel
