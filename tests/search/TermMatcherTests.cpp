// The rule that gives a structure named in the model's English its names in every language: folded
// as the search folds, words in any order, the side taken off and put back in each language's form,
// the terminology's own sided terms first.
#include "search/TermMatcher.h"

#include <gtest/gtest.h>

namespace torsanel {
namespace {

AnatomicalTerm Term(LanguageNames names) {
    return {std::move(names), "1"};
}

const std::vector<AnatomicalTerm> kTerms = {
    Term({"Femur", "Os femoris", "F\xC3\xA9mur", "Hueso F\xC3\xA9mur", "F\xC3\xAAmur", "Femore"}),
    Term({"Lung", "Pulmo", "Poumon", "Pulm\xC3\xB3n", "Pulm\xC3\xA3o", "Polmone"}),
    Term({"Right lung", "Pulmo dexter", "Poumon droit", "Pulm\xC3\xB3n derecho", "Pulm\xC3\xA3o direito",
          "Polmone destro"}),
    Term({"Left lung", "Pulmo sinister", "Poumon gauche", "Pulmon izquierdo", "Pulm\xC3\xA3o esquerdo",
          "Polmone sinistro"}),
    Term({"Superior lobe of left lung", "Lobus superior pulmonis sinistri",
          "Lobe sup\xC3\xA9rieur du poumon gauche", "", "", ""}),
    Term({"Middle lobe of right lung", "Lobus medius pulmonis dextri", "Lobe moyen du poumon droit", "", "",
          ""}),
    Term({"Oesophagus", "Oesophagus", "\xC5\x92sophage", "Es\xC3\xB3\x66\x61go", "Es\xC3\xB4\x66\x61go",
          "Esofago"}),
    Term({"Aortic arch", "Arcus aortae", "Crosse de l'aorte", "Arco a\xC3\xB3rtico", "Arco a\xC3\xB3rtico",
          "Arco aortico"}),
    Term({"Tectum of midbrain", "Tectum mesencephali", "Toit du m\xC3\xA9senc\xC3\xA9phale", "", "", ""}),
    Term({"Scapula", "Scapula", "Scapula", "Esc\xC3\xA1pula", "Esc\xC3\xA1pula", "Scapola"}),
    Term({"Scapular notch", "Incisura scapulae", "Incisure scapulaire", "", "", ""}),
    Term({"Capitate bone", "Os capitatum", "Grand os", "Hueso capitado", "Osso capitato", "Osso capitato"}),
    Term({"Thoracic vertebra", "Vertebra thoracica", "Vert\xC3\xA8\x62re thoracique",
          "V\xC3\xA9rtebra tor\xC3\xA1\x63ica", "", ""}),
    Term({"Intervertebral disc C2-C3", "Discus intervertebralis C2-C3", "", "", "", ""}),
    Term({"Anterior segmental artery of right lung", "Arteria segmentalis anterior pulmonis dextri", "", "",
          "", ""}),
    Term({"Atlas (C1)", "Atlas (C1)", "Atlas (C1)", "Atlas (C1)", "Atlas (C1)", "Atlante (C1)"}),
    Term({"Sacrum", "Os sacrum", "Sacrum", "Hueso sacro", "Sacro", "Osso sacro"}),
    Term({"Pars lumbalis", "Pars lumbalis dextra", "Partie lombale", "", "", ""}),
};

TEST(TermMatcher, MatchesByTheRuleInEveryLanguage) {
    const TermMatcher matcher(kTerms);
    struct Case {
        const char* structure;
        LanguageNames expected; // all empty: no match
    };
    const Case cases[] = {
        // Plain, case and accents.
        {"FEMUR", kTerms[0].names},
        // The side taken off and put back: Latin agrees with the term's first word ("Os sacrum" makes
        // "os" neuter), the others in their own form.
        {"left femur",
         {"Left femur", "Os femoris sinistrum", "F\xC3\xA9mur gauche", "Hueso F\xC3\xA9mur izquierdo",
          "F\xC3\xAAmur esquerdo", "Femore sinistro"}},
        {"femur, right",
         {"Right femur", "Os femoris dextrum", "F\xC3\xA9mur droit", "Hueso F\xC3\xA9mur derecho",
          "F\xC3\xAAmur direito", "Femore destro"}},
        {"right scapula",
         {"Right scapula", "Scapula dextra", "Scapula droite", "Esc\xC3\xA1pula derecha",
          "Esc\xC3\xA1pula direita", "Scapola destra"}},
        // The terminology's own sided terms win over made ones: the left lung is "Pulmo sinister",
        // never "Pulmo dexter" nor one made from "Pulmo".
        {"left lung", kTerms[3].names},
        {"right lung", kTerms[2].names},
        {"upper lobe of left lung", kTerms[4].names},
        // Spelling and word order.
        {"esophagus", kTerms[6].names},
        {"arch of aorta", kTerms[7].names},
        {"midbrain tectum", kTerms[8].names},
        // "bone" added, a bracketed part left out.
        {"left capitate",
         {"Left capitate bone", "Os capitatum sinistrum", "Grand os gauche", "Hueso capitado izquierdo",
          "Osso capitato esquerdo", "Osso capitato sinistro"}},
        {"atlas", kTerms[15].names},
        // An ordinal put back as a Roman numeral.
        {"fourth thoracic vertebra",
         {"Fourth thoracic vertebra", "Vertebra thoracica IV", "Vert\xC3\xA8\x62re thoracique IV",
          "V\xC3\xA9rtebra tor\xC3\xA1\x63ica IV", "", ""}},
        {"intervertebral disk of axis", kTerms[13].names},
        // The side in a part after "of", and a side the terminology knows only one way.
        {"right anterior segmental artery", kTerms[14].names},
        {"middle lobe of lung", kTerms[5].names},
        // No term: nothing, not a near one.
        {"left anterior segmental artery", {}},
        {"scapular", {}},
        {"left", {}},
        {"", {}},
        {"lung lung", {}},
    };
    for (const Case& c : cases) {
        const std::optional<LanguageNames> got = matcher.Match(c.structure);
        if (c.expected[kEnglish].empty()) {
            EXPECT_FALSE(got.has_value()) << c.structure << " -> " << (got ? (*got)[kLatin] : "");
        } else {
            ASSERT_TRUE(got.has_value()) << c.structure;
            EXPECT_EQ(*got, c.expected) << c.structure;
        }
    }
}

} // namespace
} // namespace torsanel
