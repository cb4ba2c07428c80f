#pragma once

#include <string>
#include <string_view>

namespace torsanel {

// The order in which a person expects names: case and accents do not count, and a run of digits or an
// ordinal word counts by its value, so "rib 2" comes before "rib 10", "second rib" before "tenth rib"
// and "tenth rib" before "eleventh rib", and "Éclat" beside "eclat". Texts that are still equal are
// ordered by their bytes, so that the order is total and the same on every run.
int NaturalCompare(std::string_view a, std::string_view b);
inline bool NaturalLess(std::string_view a, std::string_view b) {
    return NaturalCompare(a, b) < 0;
}

// For sorting many texts: the key is folded once (FoldLetters) and compared many times.
int CompareFoldedNaturally(std::string_view foldedA, std::string_view foldedB);

} // namespace torsanel
