// The names file: what the model tool writes reads back; a damaged or hand-edited file gives what
// can be read and tells each line it skipped.
#include "search/StructureNamesFile.h"

#include <gtest/gtest.h>

#include <sstream>

namespace torsanel {
namespace {

StructureNamesReadResult Read(const std::string& text) {
    std::istringstream in(text);
    return ReadStructureNames(in);
}

TEST(StructureNamesFile, WhatIsWrittenReadsBack) {
    StructureNames names;
    EXPECT_TRUE(names.Set("left femur", kLatin, "Os femoris sinistrum"));
    EXPECT_TRUE(names.Set("left femur", 2, "F\xC3\xA9mur gauche"));
    EXPECT_FALSE(names.Set("left femur", kLatin, "Femur sinistrum")); // the first name of a language stays
    EXPECT_TRUE(names.Set("\"quoted\" name", 5, "#non un commento"));
    EXPECT_FALSE(names.Set("liver", kNameLanguages, "x"));
    const StructureNamesReadResult read = Read(WriteStructureNames(names, "From somewhere.\nTwo lines."));
    EXPECT_TRUE(read.problems.empty()) << read.problems.front();
    ASSERT_EQ(read.names.Structures().size(), 2u);
    EXPECT_EQ(*read.names.Find("left femur"),
              (LanguageNames{"", "Os femoris sinistrum", "F\xC3\xA9mur gauche", "", "", ""}));
    EXPECT_EQ((*read.names.Find("\"quoted\" name"))[5], "#non un commento");
    EXPECT_EQ(read.names.Find("liver"), nullptr);
}

TEST(StructureNamesFile, ReadsWhatItCanFromBadInputAndSaysWhatItSkipped) {
    const std::string text = "\xEF\xBB\xBF# names\r\n"
                             "la Cor\n"       // 2: before any structure
                             "\"heart\"\r\n"  // 3
                             "la   Cor  \n"   // 4
                             "de Herz\n"      // 5: no such language
                             "fr\n"           // 6: no name
                             "la Cardia\n"    // 7: a second Latin name
                             "\"liver\n"      // 8: no closing quote
                             "fr Foie\n"      // 9: skipped with it
                             "\"liver\"\n"    // 10
                             "es H\xEDgado\n" // 11: Latin-1
                             "\n"
                             "it Fegato\n";
    const StructureNamesReadResult read = Read(text);
    EXPECT_EQ(*read.names.Find("heart"), (LanguageNames{"", "Cor", "", "", "", ""}));
    EXPECT_EQ(*read.names.Find("liver"), (LanguageNames{"", "", "", "H\xC3\xADgado", "", "Fegato"}));
    const std::vector<std::string> expected = {
        "line 2: a name before the first structure, skipped",
        "line 5: \"de\" is no language code (en, la, fr, es, pt, it), skipped",
        "line 6: a language code without a name, skipped",
        "line 7: a second la name of \"heart\", skipped",
        "line 8: a structure's name without its closing quote; the names after it up to the next structure "
        "are skipped",
        "line 11: not UTF-8, read as Latin-1",
    };
    EXPECT_EQ(read.problems, expected);
}

TEST(StructureNamesFile, NameInALanguageFallsBackToTheStructuresOwn) {
    StructureNames names;
    names.Set("liver", kLatin, "Hepar");
    names.Set("liver", kEnglish, "Liver");
    bool own = false;
    EXPECT_EQ(NameIn(names, "liver", kLatin, own), "Hepar");
    EXPECT_FALSE(own);
    EXPECT_EQ(NameIn(names, "liver", 2, own), "liver");
    EXPECT_TRUE(own);
    EXPECT_EQ(NameIn(names, "heart", kLatin, own), "heart");
    EXPECT_TRUE(own);
    // English is the model's own language: the model's name, not marked.
    EXPECT_EQ(NameIn(names, "liver", kEnglish, own), "liver");
    EXPECT_FALSE(own);
}

} // namespace
} // namespace torsanel
