#pragma once

#include <string>
#include <string_view>

namespace torsanel {

// What the search compares instead of the text itself, so that case, accents, punctuation and the
// two spellings of English do not keep a person from finding a structure.

// The words of a UTF-8 text, lower case and without accents ("Müller's" becomes "mullers", "Æ"
// "ae"), each a run of letters or of digits ("T5" is two words, "t 5", so "5" starts a word; but
// "5th" is one), joined by single spaces. Apostrophes join the letters around them; every other
// mark separates words.
std::string FoldForSearch(std::string_view utf8);

// The British and American spellings of each word of a folded text made alike: "ae" and "oe" become
// "e" inside a word ("oesophagus" and "esophagus", "haemal" and "hemal"; not at the end, where they
// form Latin plurals and words like "toe"), a final "-our" becomes "-or" ("humour"), a final "-tre"
// or "-bre" becomes "-ter" or "-ber" ("fibre"), and "disc" becomes "disk". Words stay in place, so
// the n-th word of the result comes from the n-th word of the text.
std::string FoldSpelling(std::string_view folded);

// Lower case and without accents, punctuation and spaces kept: what the natural order compares.
std::string FoldLetters(std::string_view utf8);

} // namespace torsanel
