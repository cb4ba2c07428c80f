/*
 * Finds, for a structure's English name from the model, the terminology term that names it in
 * every language. The constructor indexes each term's folded English name exactly, by its sorted
 * words, without its side word, and as a part under a side. Match then tries the whole name
 * through its Variants, then the name without its side word, then the name without its first
 * ordinal. Any side, ordinal or vertebral level is added back to the term's names through Sided.
 * Sided chooses the gender of each side adjective through GenderOf, which reads the genders that
 * LearnGenders gathers from the terms' second words at the end of the constructor.
 */
#include "search/TermMatcher.h"

#include "search/SearchFolding.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace torsanel {

namespace {

// An ordinal's place plus one is its number, so "fifth" is 5; kRoman holds the same numbers at the
// same places.
constexpr std::array<const char*, 12> kOrdinals = {"first", "second", "third",    "fourth",
                                                   "fifth", "sixth",  "seventh",  "eighth",
                                                   "ninth", "tenth",  "eleventh", "twelfth"};
constexpr std::array<const char*, 12> kRoman = {"I",   "II",   "III", "IV", "V",  "VI",
                                                "VII", "VIII", "IX",  "X",  "XI", "XII"};

// Where the model's English (that of the Foundational Model of Anatomy) says in other words what the
// terminology says, in folded form. Whole words only.
constexpr std::pair<const char*, const char*> kSynonyms[] = {
    {"upper", "superior"},
    {"lower", "inferior"},
    {"big toe", "first finger of foot"},
    {"second toe", "second finger of foot"},
    {"third toe", "third finger of foot"},
    {"fourth toe", "fourth finger of foot"},
    {"little toe", "fifth finger of foot"},
    {"thumb", "first finger of hand"},
    {"index finger", "second finger of hand"},
    {"middle finger", "third finger of hand"},
    {"ring finger", "fourth finger of hand"},
    {"little finger", "fifth finger of hand"},
    {"triquetral", "triquetrum"},
    {"adrenal", "suprarenal"},
    {"brachiocephalic artery", "brachiocephalic trunk"},
    {"pineal body", "pineal gland"},
    {"big toe", "great toe"},
    {"skull", "cranium"},
    {"arch of aorta", "aortic arch"},
    {"descending thoracic aorta", "thoracic aorta"},
    {"manubrium", "manubrium of sternum"},
    {"appendix", "vermiform appendix"},
    {"mitral valve", "left atrioventricular valve"},
    {"tricuspid valve", "right atrioventricular valve"},
    {"rib cage", "thoracic skeleton"},
    {"uvula", "uvula of palate"},
    {"lower jaw", "mandible"},
    {"upper jaw", "maxilla"},
    {"free lower limb", "free part of lower limb"},
    {"free upper limb", "free part of upper limb"},
    {"bony pectoral girdle", "pectoral girdle"},
    {"pubic hair", "pubic hairs"},
};

std::vector<std::string> SplitWords(std::string_view key);

// The vertebrae in order, as the terminology abbreviates them: the disc below C2 is "C2-C3".
constexpr std::pair<const char*, int> kVertebralRegions[] = {
    {"cervical", 7}, {"thoracic", 12}, {"lumbar", 5}};

// "intervertebral disk of fifth thoracic vertebra" (or "of axis"), the disc below that vertebra,
// is the terminology's "Intervertebral disc T5-T6", in folded form; empty for other names.
std::string DiscBelow(const std::vector<std::string>& words) {
    // Only two shapes are read: four words "... of axis", or six words "... of ORDINAL REGION
    // vertebra". Every other shape gives an empty text.
    const std::vector<std::string> start = {"intervertebral", "disk", "of"};
    if (words.size() < 4 || !std::equal(start.begin(), start.end(), words.begin()))
        return {};
    std::size_t region = 0;
    int number = 0;
    if (words.size() == 4 && words[3] == "axis") {
        number = 2;
    } else if (words.size() == 6 && words[5] == "vertebra") {
        const auto ordinal = std::find(kOrdinals.begin(), kOrdinals.end(), words[3]);
        const auto it = std::find_if(std::begin(kVertebralRegions), std::end(kVertebralRegions),
                                     [&](const auto& r) { return words[4] == r.first; });
        if (ordinal == kOrdinals.end() || it == std::end(kVertebralRegions))
            return {};
        region = static_cast<std::size_t>(it - std::begin(kVertebralRegions));
        number = static_cast<int>(ordinal - kOrdinals.begin()) + 1;
        // An ordinal past the region's count, such as a thirteenth thoracic, gives no disc.
        if (number > it->second)
            return {};
    } else {
        return {};
    }
    const auto letter = [](std::size_t r) { return std::string(1, "ctls"[r]); };
    // The disc below the last vertebra of a region reaches the first vertebra of the next region.
    // Fifth thoracic gives "intervertebral disk t 5 t 6", axis gives "c 2 c 3" and twelfth
    // thoracic gives "t 12 l 1". Fifth lumbar takes the fourth letter and gives "l 5 s 1".
    const std::size_t nextRegion = number == kVertebralRegions[region].second ? region + 1 : region;
    const int next = nextRegion == region ? number + 1 : 1;
    return "intervertebral disk " + letter(region) + " " + std::to_string(number) + " " + letter(nextRegion) +
           " " + std::to_string(next);
}

std::vector<std::string> SplitWords(std::string_view key) {
    std::vector<std::string> words;
    // Splits at single spaces, so two spaces in a row give an empty word; an empty key gives no
    // words.
    for (std::size_t start = 0; start < key.size();) {
        std::size_t end = key.find(' ', start);
        if (end == std::string_view::npos)
            end = key.size();
        words.emplace_back(key.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

std::string Join(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& w : words)
        text += (text.empty() ? "" : " ") + w;
    return text;
}

// The words in alphabetical order, without "of": "tectum of midbrain" is "midbrain tectum".
std::string SortedWords(std::string_view key) {
    std::vector<std::string> words = SplitWords(key);
    // Sorting is by bytes, and every "of" is dropped, not only the first.
    std::erase(words, "of");
    std::sort(words.begin(), words.end());
    return Join(words);
}

// Replaces the whole words from with to; false when from is not there.
bool ReplacePhrase(std::string& key, std::string_view from, std::string_view to) {
    // Padding both texts with spaces makes only whole words match, and only the first match is
    // replaced. For example, "upper lobe" with upper to superior becomes " superior lobe " and
    // then "superior lobe".
    const std::string padded = " " + key + " ";
    const std::string needle = " " + std::string(from) + " ";
    const std::size_t at = padded.find(needle);
    if (at == std::string::npos)
        return false;
    const std::string out =
        padded.substr(0, at + 1) + std::string(to) + padded.substr(at + needle.size() - 1);
    key = out.substr(1, out.size() - 2);
    return true;
}

// The text without its parts in round or square brackets.
std::string WithoutBrackets(std::string_view text) {
    std::string out;
    int depth = 0;
    // Brackets may nest; a closing bracket with none open is kept as text.
    for (const char c : text) {
        if (c == '(' || c == '[')
            ++depth;
        else if ((c == ')' || c == ']') && depth > 0)
            --depth;
        else if (depth == 0)
            out += c;
    }
    return out;
}

// The forms of a name the terminology may have it in.
std::vector<std::string> Variants(const std::string& key) {
    // The key itself comes first, and LookupAny takes the first form that a term has, so the plain
    // name wins over every rewritten one.
    std::vector<std::string> out{key};
    for (const auto& [from, to] : kSynonyms) {
        // n is fixed before the pass, so each synonym rewrites the forms made by earlier synonyms
        // but not those it has just made; two entries for one phrase give two forms.
        for (std::size_t i = 0, n = out.size(); i < n; ++i) {
            std::string v = out[i];
            if (ReplacePhrase(v, from, to))
                out.push_back(std::move(v));
        }
    }
    // "first costal cartilage" is the terminology's "costal cartilage of first rib".
    for (const char* ordinal : kOrdinals) {
        // Only the key itself gets this rewrite, not the synonym forms.
        std::string v = key;
        if (ReplacePhrase(v, std::string(ordinal) + " costal cartilage",
                          std::string("costal cartilage of ") + ordinal + " rib"))
            out.push_back(std::move(v));
    }
    // A set of things, or the trunk of a vessel, is the terminology's thing or vessel.
    for (const std::string_view lead : {"set of ", "trunk of "}) {
        if (key.starts_with(lead))
            out.push_back(key.substr(lead.size()));
    }
    if (std::string disc = DiscBelow(SplitWords(key)); !disc.empty())
        out.push_back(std::move(disc));
    // Every form so far gets both endings toggled, so "femur" gives "femur bone" and "femur
    // muscle", and it also loses a trailing "of foot" or "of hand". These come after all the forms
    // above, so they are tried last.
    for (std::size_t i = 0, n = out.size(); i < n; ++i) {
        const std::string v = out[i];
        for (const std::string_view ending : {" bone", " muscle"}) {
            if (v.ends_with(ending))
                out.push_back(v.substr(0, v.size() - ending.size()));
            else
                out.push_back(v + std::string(ending));
        }
        for (const std::string_view ending : {" of foot", " of hand"}) {
            if (v.ends_with(ending))
                out.push_back(v.substr(0, v.size() - ending.size()));
        }
    }
    return out;
}

std::string LowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string FirstWord(std::string_view name) {
    // A name without a space is all one word.
    return LowerAscii(name.substr(0, name.find(' ')));
}

std::string SecondWord(std::string_view name) {
    const std::size_t space = name.find(' ');
    // Empty when the name is one word.
    if (space == std::string_view::npos)
        return {};
    const std::string_view rest = name.substr(space + 1);
    return LowerAscii(rest.substr(0, rest.find(' ')));
}

// The English term with a side or an ordinal in front: "Femur" becomes "Left femur", but an
// abbreviation keeps its capitals.
std::string WithWordBefore(std::string_view word, std::string_view term) {
    std::string rest(term);
    // The first letter is lowered only when it is a capital followed by a non-capital, so "Femur"
    // gives "Left femur"; a term of fewer than two characters, or one starting with two capitals,
    // keeps its case.
    if (rest.size() >= 2 && std::isupper(static_cast<unsigned char>(rest[0])) &&
        !std::isupper(static_cast<unsigned char>(rest[1])))
        rest[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(rest[0])));
    return std::string(word) + " " + rest;
}

} // namespace

std::string TermMatcher::Key(std::string_view text) {
    // Folds for search, then makes spellings alike; terms and structure names both pass through
    // here, so their keys compare.
    return FoldSpelling(FoldForSearch(text));
}

TermMatcher::TermMatcher(std::vector<AnatomicalTerm> terms) : terms_(std::move(terms)) {
    // Whole terms first, so that a term's own words win over another's without its brackets.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t t = 0; t < terms_.size(); ++t) {
            const std::string& english = terms_[t].names[kEnglish];
            const std::string key = Key(pass == 0 ? std::string(english) : WithoutBrackets(english));
            // A name that folds to nothing is not indexed.
            if (key.empty())
                continue;
            byKey_.try_emplace(key, t);
            byWords_.try_emplace(SortedWords(key), t);
        }
    }
    for (std::size_t t = 0; t < terms_.size(); ++t) {
        const std::vector<std::string> words = SplitWords(Key(WithoutBrackets(terms_[t].names[kEnglish])));
        const auto side = std::find_if(words.begin(), words.end(),
                                       [](const std::string& w) { return w == "left" || w == "right"; });
        if (side == words.end())
            continue;
        // rest is the name without its first side word, so "left femur" is filed under "femur"
        // with every term that shares it; a part before "of left" or "of right" is also filed with
        // that side.
        std::vector<std::string> rest(words.begin(), side);
        rest.insert(rest.end(), side + 1, words.end());
        sidedOnly_[Join(rest)].push_back(t);
        // "P of left Y": P, under the side.
        if (side != words.begin() && *(side - 1) == "of")
            bySidedPart_[Join(std::vector<std::string>(words.begin(), side - 1)) + "|" + *side].push_back(t);
    }
    // Must come after terms_ is filled, since it reads every term's names.
    LearnGenders();
}

const AnatomicalTerm* TermMatcher::Lookup(const std::string& key) const {
    if (key.empty())
        return nullptr;
    // byKey_ is tried first, then the sorted-words index, which catches the same words in another
    // order or with "of" dropped.
    if (const auto it = byKey_.find(key); it != byKey_.end())
        return &terms_[it->second];
    if (const auto it = byWords_.find(SortedWords(key)); it != byWords_.end())
        return &terms_[it->second];
    return nullptr;
}

const AnatomicalTerm* TermMatcher::LookupAny(const std::vector<std::string>& variants) const {
    for (const std::string& v : variants) {
        if (const AnatomicalTerm* term = Lookup(v))
            return term;
    }
    return nullptr;
}

std::optional<LanguageNames> TermMatcher::Match(std::string_view structureName) const {
    const std::string key = Key(structureName);
    if (key.empty())
        return std::nullopt;
    // A term whose English name already carries the side or ordinal is used with its names as they
    // are.
    if (const AnatomicalTerm* term = LookupAny(Variants(key)))
        return term->names;

    std::vector<std::string> words = SplitWords(key);
    Side side = Side::None;
    // Only the first "left" or "right" is taken as the side and removed.
    if (const auto it = std::find_if(words.begin(), words.end(),
                                     [](const std::string& w) { return w == "left" || w == "right"; });
        it != words.end()) {
        side = *it == "left" ? Side::Left : Side::Right;
        words.erase(it);
    }
    const std::string rest = Join(words);
    if (side != Side::None) {
        const std::vector<std::string> variants = Variants(rest);
        // "left femur" finding a term "Femur" gives that term's names with a side added in each
        // language.
        if (const AnatomicalTerm* term = LookupAny(variants))
            return Sided(*term, side, 0);
        for (const std::string& v : variants) {
            // Otherwise a term "P of left Y" stands for the structure "left P", but only when it
            // is the single term filed under P and that side.
            const auto it = bySidedPart_.find(v + (side == Side::Left ? "|left" : "|right"));
            if (it != bySidedPart_.end() && it->second.size() == 1)
                return terms_[it->second.front()].names;
        }
    }
    // Walks to the first ordinal word; the break below means no later ordinal is tried.
    for (auto it = words.begin(); it != words.end(); ++it) {
        const auto ordinal = std::find(kOrdinals.begin(), kOrdinals.end(), *it);
        if (ordinal == kOrdinals.end())
            continue;
        const int number = static_cast<int>(ordinal - kOrdinals.begin()) + 1;
        std::vector<std::string> plain(words.begin(), it);
        // plain is the words without the ordinal, so "fifth rib" looks up "rib" and, for a term
        // "Rib", gets "Fifth rib" and a Roman V in the other languages.
        plain.insert(plain.end(), it + 1, words.end());
        if (const AnatomicalTerm* term = LookupAny(Variants(Join(plain))))
            return Sided(*term, side, number);
        // "tenth thoracic intervertebral symphysis": the term of the rest, at level T10.
        const auto region =
            std::find_if(std::begin(kVertebralRegions), std::end(kVertebralRegions),
                         [&](const auto& r) { return it + 1 != words.end() && *(it + 1) == r.first; });
        if (region != std::end(kVertebralRegions) && number <= region->second) {
            // The region word now sits where the ordinal was, so erasing at the ordinal's index
            // removes it: "tenth thoracic intervertebral symphysis" looks up "intervertebral
            // symphysis".
            plain.erase(plain.begin() + (it - words.begin()));
            if (const AnatomicalTerm* term = LookupAny(Variants(Join(plain)))) {
                LanguageNames names = Sided(*term, side, 0);
                // The level is the region's first letter in capitals followed by the number,
                // "T10", added to every language's name after the side.
                const std::string level =
                    std::string(
                        1, static_cast<char>(std::toupper(static_cast<unsigned char>(region->first[0])))) +
                    std::to_string(number);
                for (std::string& name : names) {
                    if (!name.empty())
                        name += " " + level;
                }
                return names;
            }
        }
        break;
    }
    if (side == Side::None) {
        // A name with no side may still be one sided term's name without its side; it is taken
        // only when exactly one term matches.
        if (const auto it = sidedOnly_.find(key); it != sidedOnly_.end() && it->second.size() == 1)
            return terms_[it->second.front()].names;
    }
    return std::nullopt;
}

LanguageNames TermMatcher::Sided(const AnatomicalTerm& term, Side side, int ordinal) const {
    LanguageNames names = term.names;
    // The English name gets the capitalised ordinal in front, "Fifth", and the other languages get
    // a Roman numeral behind.
    if (ordinal > 0) {
        std::string word = kOrdinals[static_cast<std::size_t>(ordinal - 1)];
        word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
        names[kEnglish] = WithWordBefore(word, names[kEnglish]);
        for (std::size_t k = 1; k < kNameLanguages; ++k) {
            if (!names[k].empty())
                names[k] += std::string(" ") + kRoman[static_cast<std::size_t>(ordinal - 1)];
        }
    }
    if (side == Side::None)
        return names;
    const bool left = side == Side::Left;
    names[kEnglish] = WithWordBefore(left ? "Left" : "Right", names[kEnglish]);
    for (std::size_t k = 1; k < kNameLanguages; ++k) {
        if (names[k].empty())
            continue;
        // The gender is judged from the term's own name in that language, before the ordinal was
        // appended.
        const Gender g = GenderOf(k, term.names[k]);
        const bool f = g == Gender::Feminine;
        const char* word = "";
        switch (k) {
        case kLatin:
            // Latin has three forms and the other languages two, chosen by Feminine; French uses
            // gauche for both genders.
            word = g == Gender::Masculine ? (left ? "sinister" : "dexter")
                   : f                    ? (left ? "sinistra" : "dextra")
                                          : (left ? "sinistrum" : "dextrum");
            break;
        case 2: // French
            word = left ? "gauche" : (f ? "droite" : "droit");
            break;
        case 3: // Spanish
            word = left ? (f ? "izquierda" : "izquierdo") : (f ? "derecha" : "derecho");
            break;
        case 4: // Portuguese
            word = left ? (f ? "esquerda" : "esquerdo") : (f ? "direita" : "direito");
            break;
        default: // Italian
            word = left ? (f ? "sinistra" : "sinistro") : (f ? "destra" : "destro");
            break;
        }
        // The side adjective follows the name in every language but English.
        names[k] += std::string(" ") + word;
    }
    return names;
}

// The terminology's own terms tell the gender of a first word by the adjective after it: "Os
// sacrum", "Pars lumbalis dextra", "Músculo recto". The most frequent ending wins.
void TermMatcher::LearnGenders() {
    // For each language, each first word counts votes for three endings. The indexes 0, 1 and 2
    // are later cast to Gender, so the slots follow the order of that enum.
    std::array<std::unordered_map<std::string, std::array<int, 3>>, kNameLanguages> votes;
    for (const AnatomicalTerm& term : terms_) {
        for (std::size_t k = 1; k < kNameLanguages; ++k) {
            const std::string& name = term.names[k];
            const std::string second = SecondWord(name);
            // Second words of fewer than three bytes are not read as adjectives.
            if (second.size() < 3)
                continue;
            int g = -1;
            if (k == kLatin) {
                g = second.ends_with("us") || second == "dexter" || second == "sinister" ? 0
                    : second.ends_with("a")                                              ? 1
                    : second.ends_with("um")                                             ? 2
                                                                                         : -1;
            } else if (k == 2) {
                // The endings are tried in order until one ends the word, with a longer ending
                // before a shorter one it ends in: "ale" before "al", "ienne" before "ien",
                // "droite" before "droit".
                for (const auto& [ending, gender] :
                     {std::pair{"\xC3\xA9\x65", 1}, std::pair{"\xC3\xA9", 0}, std::pair{"ale", 1},
                      std::pair{"al", 0}, std::pair{"aux", 0}, std::pair{"ive", 1}, std::pair{"if", 0},
                      std::pair{"euse", 1}, std::pair{"eux", 0}, std::pair{"elle", 1}, std::pair{"el", 0},
                      std::pair{"ienne", 1}, std::pair{"ien", 0}, std::pair{"droite", 1},
                      std::pair{"droit", 0}}) {
                    if (second.ends_with(ending)) {
                        g = gender;
                        break;
                    }
                }
            } else {
                // In the remaining languages, a final "o" votes masculine and a final "a"
                // feminine.
                g = second.ends_with("o") ? 0 : second.ends_with("a") ? 1 : -1;
            }
            if (g >= 0)
                ++votes[k][FirstWord(name)][static_cast<std::size_t>(g)];
        }
    }
    for (std::size_t k = 1; k < kNameLanguages; ++k) {
        for (const auto& [word, v] : votes[k]) {
            // max_element takes the first of equal counts, so a tie goes to the lower index.
            const auto best = std::max_element(v.begin(), v.end());
            genders_[k][word] = static_cast<Gender>(best - v.begin());
        }
    }
}

TermMatcher::Gender TermMatcher::GenderOf(std::size_t language, std::string_view name) const {
    // The word is lowercased so it meets the keys that LearnGenders stored.
    const std::string head = FirstWord(name);
    // Latin words of organs that the terms show with no adjective of their gender, or with a
    // misleading one.
    if (language == kLatin) {
        // These fixed Latin genders are tested before the learned ones and override them.
        for (const auto& [word, gender] :
             {std::pair{"ren", Gender::Masculine}, std::pair{"lien", Gender::Masculine},
              std::pair{"pulmo", Gender::Masculine}, std::pair{"hepar", Gender::Neuter},
              std::pair{"cor", Gender::Neuter}, std::pair{"os", Gender::Neuter}}) {
            if (head == word)
                return gender;
        }
    }
    if (const auto it = genders_[language].find(head); it != genders_[language].end())
        return it->second;
    // A word the terms never show with an adjective: by its ending.
    if (language == kLatin) {
        // The endings are tested in this order, and a word matching none is neuter.
        if (head.ends_with("us") || head.ends_with("er") || head.ends_with("o"))
            return Gender::Masculine;
        if (head.ends_with("a") || head.ends_with("io") || head.ends_with("is") || head.ends_with("ix") ||
            head.ends_with("ex"))
            return Gender::Feminine;
        return Gender::Neuter;
    }
    // In French, as in the remaining languages, only a final "a" makes the word feminine.
    if (language == 2)
        return head.ends_with("a") ? Gender::Feminine : Gender::Masculine;
    return head.ends_with("a") ? Gender::Feminine : Gender::Masculine;
}

} // namespace torsanel
