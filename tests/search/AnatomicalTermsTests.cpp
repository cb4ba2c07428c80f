// The terms file as the Z-Anatomy project publishes it, and files that are not quite that: a file
// that is no terms file is refused with its line and reason; a bad line is told and skipped, and
// every other line is kept.
#include "search/AnatomicalTerms.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace torsanel {
namespace {

// Prepended ahead of a blank line in the bad-lines test, to show that these leading bytes do not
// disturb the line count or the header check.
const std::string kBom = "\xEF\xBB\xBF";
// The header is one double-quoted field of seven semicolon-separated column names. The literal is
// split after the escape because a following hex letter 'a' would be read as part of it.
const std::string kHeader = "\"English;Latin;Fran\xC3\xA7"
                            "ais;Espa\xC3\xB1ol;Portugues;Italiano;TA2ID\"\n";

TermsReadResult Read(const std::string& text) {
    std::istringstream in(text);
    return ReadTerms(in);
}

// The published file is found through the environment variable, and the test is skipped when it is
// absent. On failure the message calls front(), and gtest evaluates that only when the expectation
// fails, that is, when problems is not empty.
TEST(AnatomicalTerms, ReadsTheFileAsPublished) {
    const char* dir = std::getenv("TORSANEL_SHARED_DATA");
    const std::filesystem::path file =
        dir ? std::filesystem::path(dir) / "ta2/TA2.csv" : std::filesystem::path();
    if (file.empty() || !std::filesystem::exists(file))
        GTEST_SKIP() << "TA2.csv not found: set TORSANEL_SHARED_DATA to the shared data folder";
    const TermsReadResult read = ReadTermsFile(file.string());
    ASSERT_EQ(read.refused, "");
    // 7,314 terms; the file ends in a few records with empty fields, which are no terms.
    EXPECT_GT(read.terms.size(), 7290u);
    EXPECT_LE(read.terms.size(), 7314u);
    EXPECT_TRUE(read.problems.empty()) << read.problems.front();
    bool femur = false;
    for (const AnatomicalTerm& t : read.terms) {
        // names holds six languages indexed from kEnglish, and the TA2ID column is kept apart in
        // id.
        if (t.names[kEnglish] == "Femur") {
            femur = true;
            EXPECT_EQ(t.names, (LanguageNames{"Femur", "Os femoris", "F\xC3\xA9mur", "Hueso F\xC3\xA9mur",
                                              "F\xC3\xAAmur", "Femore"}));
            EXPECT_EQ(t.id, "1360");
        }
    }
    EXPECT_TRUE(femur);
}

// The line number in a refusal is the last line read: 0 for empty text, 2 for two empty lines.
// Only the start of the message is compared. The binary case is built with its length so that its
// NUL bytes stay in the text.
TEST(AnatomicalTerms, RefusesAFileThatIsNotATermsFile) {
    struct Case {
        const char* what;
        std::string text;
        std::string refused;
    };
    const Case cases[] = {
        {"empty", "", "line 0: not a terms file: it holds no header line"},
        {"only empty lines", "\n\n", "line 2: not a terms file: it holds no header line"},
        {"a CSV of something else", "name,age\nBob,3\n", "line 1: not a terms file: the header line"},
        {"terms without the header", "\n\"Femur;Os femoris;F;E;P;I;1360\"\n", "line 2: not a terms file"},
        {"a header of six fields", "\"English;Latin;Fr;Es;Pt;TA2ID\"\n", "line 1: not a terms file"},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0", 10), "line 1: not a terms file"},
    };
    for (const Case& c : cases) {
        const TermsReadResult read = Read(c.text);
        EXPECT_TRUE(read.refused.starts_with(c.refused)) << c.what << ": " << read.refused;
        EXPECT_TRUE(read.terms.empty()) << c.what;
    }
}

TEST(AnatomicalTerms, SkipsBadLinesAndKeepsTheRest) {
    const std::string text =
        kBom + "\n" + kHeader +
        "\"Heart;Cor;C\xC5\x93ur;Coraz\xC3\xB3n;Cora\xC3\xA7\xC3\xA3o;Cuore;3932\"\n" // 3
        "Liver;Hepar;Foie;H\xC3\xADgado;F\xC3\xADgado;Fegato;3023\n"                  // 4: no quotes
        "\"Lung;Pulmo;Poumon;3,4\"\n"                                                 // 5: 4 fields
        "\"Rib;Costa;C\xF4te;Costilla;Costela;Costa;1100\"\n"                         // 6: Latin-1
        "\"  ;Os;Os;Hueso;Osso;Osso;1\"\n"                                            // 7: no English
        "\";;;;;;\"\n"                                                                // 8: empty record
        "\r\n"                                                                        // 9
        "\"Femur;Os femoris;.;Hueso F\xC3\xA9mur;.;Femore;1360*2\"\r\n";              // 10
    const TermsReadResult read = Read(text);
    ASSERT_EQ(read.refused, "");
    ASSERT_EQ(read.terms.size(), 2u);
    EXPECT_EQ(read.terms[0].names[kLatin], "Cor");
    // Index 2 is the third column, after English and Latin.
    EXPECT_EQ(read.terms[0].names[2], "C\xC5\x93ur");
    // "." is no name; an id that is no plain number is kept as it is.
    EXPECT_EQ(read.terms[1].names,
              (LanguageNames{"Femur", "Os femoris", "", "Hueso F\xC3\xA9mur", "", "Femore"}));
    EXPECT_EQ(read.terms[1].id, "1360*2");
    const std::vector<std::string> expected = {
        "line 4: not enclosed in double quotes, skipped",
        "line 5: 4 fields instead of 7, skipped",
        "line 6: not UTF-8, skipped",
        "line 7: no English name, skipped",
    };
    EXPECT_EQ(read.problems, expected);
}

// Only lowercase codes of the listed languages map to an index. Unknown, empty and uppercase codes
// all give kNameLanguages.
TEST(AnatomicalTerms, LanguageCodes) {
    EXPECT_EQ(LanguageOfCode("en"), kEnglish);
    EXPECT_EQ(LanguageOfCode("la"), kLatin);
    EXPECT_EQ(LanguageOfCode("it"), 5u);
    EXPECT_EQ(LanguageOfCode("de"), kNameLanguages);
    EXPECT_EQ(LanguageOfCode(""), kNameLanguages);
    EXPECT_EQ(LanguageOfCode("LA"), kNameLanguages);
}

} // namespace
} // namespace torsanel
