#pragma once

#include <array>
#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace torsanel {

// The languages structures can be named in, in this order everywhere: English (the model's own
// language), Latin, French, Spanish, Portuguese, Italian. Files and the command line name them by
// these codes.
inline constexpr std::size_t kNameLanguages = 6;
inline constexpr std::array<const char*, kNameLanguages> kLanguageCodes = {"en", "la", "fr",
                                                                           "es", "pt", "it"};
inline constexpr std::size_t kEnglish = 0;
inline constexpr std::size_t kLatin = 1;

// The place of a language code in kLanguageCodes, or kNameLanguages for an unknown one.
std::size_t LanguageOfCode(std::string_view code);

// A name in each language; empty where there is none.
using LanguageNames = std::array<std::string, kNameLanguages>;

// One term of an anatomical terminology: its names in the six languages (English always there) and
// its id in the terminology.
struct AnatomicalTerm {
    LanguageNames names;
    std::string id;
};

struct TermsReadResult {
    std::vector<AnatomicalTerm> terms;
    // Lines that were skipped, one text each with its line number; the other lines are read.
    std::vector<std::string> problems;
    // Not empty when the file is not a terms file at all (with the line number and the reason): then
    // no term is taken from it.
    std::string refused;
};

// Reads the Terminologia Anatomica 2 terms as the Z-Anatomy project publishes them (TA2.csv): UTF-8,
// perhaps with a byte order mark and empty lines before the header line
// "English;Latin;Français;Español;Portugues;Italiano;TA2ID"; then one term a line, the whole line in
// double quotes, seven fields separated by ';', the last the term's id. A field "." has no name.
// A line not in that form, without an English name, or not in UTF-8 is skipped and told; a file whose first
// line with text is not that header is refused.
TermsReadResult ReadTerms(std::istream& in);
// The same from a file; one that cannot be read is refused with the reason.
TermsReadResult ReadTermsFile(const std::string& path);

} // namespace torsanel
