// Folding typed text and names alike: case, accents, punctuation, letters beside digits, and the
// British and American spellings.
#include "search/SearchFolding.h"
#include "search/TextDecoding.h"

#include <gtest/gtest.h>

namespace torsanel {
namespace {

struct FoldCase {
    const char* text; // UTF-8 unless said otherwise
    const char* folded;
};

// The rows show that letters and digits form separate words ("rib10a" gives three), but a number
// followed by an ordinal ending stays one word, even when the ending was typed apart ("t5 th"
// gives "t 5th"). Apostrophes vanish without splitting a word. Other punctuation, signs and dashes
// separate words, and repeated or edge separators leave no empty words.
TEST(FoldForSearch, KeepsWordsOfLettersOrDigitsInLowerCaseWithoutAccents) {
    const FoldCase cases[] = {
        {"Left Femur", "left femur"},
        {"  left   femur ", "left femur"},
        {"T5", "t 5"},
        {"FMA9922", "fma 9922"},
        {"C1-C2", "c 1 c 2"},
        {"rib10a", "rib 10 a"},
        {"left 5th rib", "left 5th rib"}, // an ordinal is one word
        {"1st 2nd 3rd 4TH", "1st 2nd 3rd 4th"},
        {"t5 th", "t 5th"},
        {"thoraco-acromial", "thoraco acromial"},
        {"Atlas (C1)", "atlas c 1"},
        {"M\u00FCller's muscle", "mullers muscle"},
        {"M\u00FCller\u2019s", "mullers"},
        {"\u00C9PAULE \u00E9paule", "epaule epaule"},
        {"\u00C6ther \u0152dema stra\u00DFe", "aether oedema strasse"},
        {"\u0141\u00F3d\u017A \u010Cesk\u00E1", "lodz ceska"},
        {"a\u00D7b", "a b"},                                       // a sign, not a letter
        {"front\u2014back", "front back"},                         // a dash
        {"\u03A3\u03A0\u039F\u039D\u0394\u03A5\u039B\u039F\u03A3", // Greek capitals
         "\u03C3\u03C0\u03BF\u03BD\u03B4\u03C5\u03BB\u03BF\u03C3"},
        {"", ""},
        {"--", ""},
        {"a\xFF"
         "b",
         "a b"},      // not UTF-8: the byte separates
        {"\xC3", ""}, // a sequence cut short
    };
    // Streaming the input after the check names the failing row in the test output.
    for (const FoldCase& c : cases)
        EXPECT_EQ(FoldForSearch(c.text), c.folded) << c.text;
}

// The rows show that each respelling applies only where the rest of the word allows it.
// "vertebrae" and "toe" keep their vowel pairs, "four" keeps "our", and a trailing plural "s" is
// carried through ("tumours" gives "tumors", "discs" gives "disks").
TEST(FoldSpelling, MakesBritishAndAmericanSpellingsAlikeInsideWordsOnly) {
    const FoldCase cases[] = {
        {"oesophagus", "esophagus"},
        {"esophagus", "esophagus"},
        {"haemal", "hemal"},
        {"foetal", "fetal"},
        {"caecum", "cecum"},
        {"coeliac trunk", "celiac trunk"},
        {"diarrhoea", "diarrhea"},
        {"vertebrae", "vertebrae"},
        {"toe", "toe"},
        {"toes", "toes"},
        {"big toe", "big toe"},
        {"humour", "humor"},
        {"tumours", "tumors"},
        {"four", "four"},
        {"fibre", "fiber"},
        {"centres", "centers"},
        {"disc", "disk"},
        {"discs", "disks"},
        {"intervertebral disc", "intervertebral disk"},
        {"", ""},
    };
    for (const FoldCase& c : cases)
        EXPECT_EQ(FoldSpelling(c.text), c.folded) << c.text;
}

// IsValidUtf8 rejects overlong forms, surrogates, code points above U+10FFFF and truncated
// sequences. DecodeName returns valid UTF-8 unchanged and otherwise reads every byte as Latin-1,
// so its result passes IsValidUtf8 whatever bytes it is given.
TEST(TextDecoding, ReadsUtf8AsItIsAndAnythingElseAsLatin1) {
    EXPECT_TRUE(IsValidUtf8("plain"));
    EXPECT_TRUE(IsValidUtf8("\u00C9paule \U0001F600"));
    EXPECT_FALSE(IsValidUtf8("Cr\xE2ne"));         // Latin-1
    EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));         // an overlong slash
    EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));     // a surrogate
    EXPECT_FALSE(IsValidUtf8("\xF4\x90\x80\x80")); // above U+10FFFF
    EXPECT_FALSE(IsValidUtf8("\xE2\x82"));         // cut short
    EXPECT_EQ(DecodeName("Cr\xE2ne"), "Cr\u00E2ne");
    EXPECT_EQ(DecodeName("\u00C9paule"), "\u00C9paule");
    EXPECT_TRUE(IsValidUtf8(DecodeName("\xFF\xFE\x80")));
}

} // namespace
} // namespace torsanel
