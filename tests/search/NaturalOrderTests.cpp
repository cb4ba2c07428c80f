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
