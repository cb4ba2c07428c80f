#pragma once

#include "search/AnatomicalTerms.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace torsanel {

// Gives a structure named in English (a BodyParts3D or FMA name: "left femur", "upper lobe of left
// lung", "fourth thoracic vertebra") its names in every language of a terminology's terms.
//
// Names are compared as the search compares them (FoldForSearch, FoldSpelling: case, accents,
// punctuation, "oe" and "e", British and American endings), with words in any order, and with a
// part in brackets of a term left out ("Atlas (C1)" is "atlas"). Tried in this order, the first
// that finds a term wins:
//  1. the name itself, or one of its variants: the few words in which the model's English differs
//     from the terminology's ("upper" is "superior", "big toe" is "first finger of foot", "adrenal"
//     is "suprarenal"), and the name with "bone" or "muscle" added or left off;
//     so a term that carries its own side ("Left lung", "Pulmo sinister") wins over one made here;
//  2. the name without its side ("left", "right"): the term, with the side put back in each
//     language's own form, after the term, agreeing with its first word as the terminology's own
//     sided terms do ("Os femoris sinistrum", "Fémur gauche", "Hueso Fémur izquierdo");
//  3. the name without its side, as a term that names the side in a part after "of" ("right
//     anterior segmental artery" is "Anterior segmental artery of right lung"), when only one does;
//  4. the name without its side and without an ordinal ("fourth"): the term with the number put
//     back as a Roman numeral ("Vertebra thoracica IV"), and the side as in 2;
//  5. a name without a side that the terminology has only with one side ("middle lobe of lung" is
//     the right lung's): that term.
class TermMatcher {
  public:
    explicit TermMatcher(std::vector<AnatomicalTerm> terms);

    // The structure's names in every language (English in the terminology's form), or nothing.
    std::optional<LanguageNames> Match(std::string_view structureName) const;

    // The folded form names are compared in (words in their order).
    static std::string Key(std::string_view text);

  private:
    enum class Gender { Masculine, Feminine, Neuter };
    enum class Side { None, Left, Right };

    const AnatomicalTerm* Lookup(const std::string& key) const;
    const AnatomicalTerm* LookupAny(const std::vector<std::string>& variants) const;
    LanguageNames Sided(const AnatomicalTerm& term, Side side, int ordinal) const;
    Gender GenderOf(std::size_t language, std::string_view name) const;
    void LearnGenders();

    std::vector<AnatomicalTerm> terms_;
    std::unordered_map<std::string, std::size_t> byKey_;
    // By the words of the key in alphabetical order.
    std::unordered_map<std::string, std::size_t> byWords_;
    // Terms "P of left Y" and "P of right Y" by the key of P and the side ("anterior segmental
    // artery|left").
    std::unordered_map<std::string, std::vector<std::size_t>> bySidedPart_;
    // Terms with a side, by their key without it.
    std::unordered_map<std::string, std::vector<std::size_t>> sidedOnly_;
    // Per language, the gender of a name's first word, as the terminology's own terms show it.
    std::array<std::unordered_map<std::string, Gender>, kNameLanguages> genders_;
};

} // namespace torsanel
