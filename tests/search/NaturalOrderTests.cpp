#include "search/NaturalOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace torsanel {
namespace {

TEST(NaturalOrder, SortsNumbersByValueIgnoringCaseAndAccents) {
    const std::vector<std::string> sorted = {
        "",           "a",          "Atlas (C1)",  "Axis (C2)", "eclair", "\u00C9clair",
        "Left rib 1", "left rib 2", "Left rib 10", "rib 2",     "rib 02", "rib 10",
        "rib 10a",    "rib 100",    "T1",          "T5",        "T10",    "T12",
    };
    std::vector<std::string> shuffled = sorted;
    std::shuffle(shuffled.begin(), shuffled.end(), std::minstd_rand(3));
    std::sort(shuffled.begin(), shuffled.end(), NaturalLess);
    EXPECT_EQ(shuffled, sorted);
}

TEST(NaturalOrder, SortsOrdinalWordsByTheirValueAmongTheNumbers) {
    // A name that starts with one comes before the names that start with a word, as "2 ribs" would.
    const std::vector<std::string> sorted = {
        "second cervical vertebra",
        "seventh cervical vertebra",
        "left 1st rib",
        "left first rib",
        "left second rib",
        "left fifth rib",
        "left tenth rib",
        "left Eleventh rib",
        "left twelfth rib",
        "left twentieth rib",
        "left fibula",
        "left firstly named",
        "left rib 1",
        "left rib first",
        "left rib 2",
        "left rib 11",
        "right first rib",
        "right third rib",
        "secondary tooth",
    };
    std::vector<std::string> shuffled = sorted;
    std::shuffle(shuffled.begin(), shuffled.end(), std::minstd_rand(5));
    std::sort(shuffled.begin(), shuffled.end(), NaturalLess);
    EXPECT_EQ(shuffled, sorted);
}

TEST(NaturalOrder, IsAStrictWeakOrderAcrossWordsNumbersAndOrdinals) {
    // Texts in which an ordinal word, its digits, words sharing its letters and punctuation around it
    // meet: sorting needs every pair and triple of them consistent, or it may run off its range.
    const std::vector<std::string> texts = {
        "first",
        "fifth",
        "fig",
        "fir",
        "firstly",
        "1",
        "01",
        "1st",
        "2",
        "10",
        "second",
        "tenth",
        "t",
        "t5",
        "t 5",
        "(first)",
        "-first",
        "first-",
        "first rib",
        "first 2",
        "first second",
        "",
        " ",
        "a",
        "z",
        "\xc3\xa9"
        "first",
        "first\xc3\xa9",
        "9",
        ":",
        "/",
        "0",
    };
    for (const std::string& a : texts) {
        EXPECT_EQ(NaturalCompare(a, a), 0) << a;
        for (const std::string& b : texts) {
            EXPECT_EQ(NaturalCompare(a, b), -NaturalCompare(b, a)) << a << " | " << b;
            for (const std::string& c : texts) {
                if (NaturalCompare(a, b) < 0 && NaturalCompare(b, c) < 0) {
                    EXPECT_LT(NaturalCompare(a, c), 0) << a << " < " << b << " < " << c;
                }
            }
        }
    }
}

TEST(NaturalOrder, IsATotalOrder) {
    // Texts equal but for case or accents still have an order, the same both ways round.
    EXPECT_LT(NaturalCompare("Rib", "rib"), 0);
    EXPECT_GT(NaturalCompare("rib", "Rib"), 0);
    EXPECT_EQ(NaturalCompare("rib", "rib"), 0);
    EXPECT_LT(NaturalCompare("rib 2", "rib 02"), 0);
    // Very long digit runs compare without overflow.
    EXPECT_LT(NaturalCompare("x 99999999999999999999999", "x 100000000000000000000000"), 0);
}

} // namespace
} // namespace torsanel
