/*
 * Derives alternative names for a structure name from three independent rules: vertebra patterns,
 * rib patterns and a table of common names. For runs them in that order on the same list, so every
 * rule that recognises the name adds its names. The vertebra and rib rules split the name on
 * spaces, compare lowercase copies and build new names from the original tokens. The table rule
 * instead compares search-folded keys of the whole name against each table entry.
 */
#include "StandardOtherNames.h"

#include "search/SearchFolding.h"

#include <array>
#include <cctype>

namespace torsanel {

namespace {

// kOrdinals[n - 1] is the word for n. Twelve words cover the longest region (thoracic) and every
// rib.
constexpr std::array<const char*, 12> kOrdinals = {"first", "second", "third",    "fourth",
                                                   "fifth", "sixth",  "seventh",  "eighth",
                                                   "ninth", "tenth",  "eleventh", "twelfth"};

// One region of the spine: the word in names, the abbreviation's letter, and how many vertebrae it
// has, which bounds the accepted number.
struct Region {
    const char* word;
    char letter;
    int count;
};
constexpr Region kRegions[] = {
    {"cervical", 'C', 7}, {"thoracic", 'T', 12}, {"lumbar", 'L', 5}, {"sacral", 'S', 5}};

// A common name of a major structure: lay names (which take "left " or "right " in front for a
// structure of one side) and Latin names with the forms of each side, whose endings follow the noun.
struct CommonNames {
    // The name as it is matched, without a side.
    const char* structure;
    std::vector<const char*> lay;
    std::vector<const char*> latin;
    // These stay null for structures without side forms; a sided name then gets only its lay
    // forms, with the side in front.
    const char* latinRight = nullptr;
    const char* latinLeft = nullptr;
};

// The table is built once, on the first call, and shared by later calls.
const std::vector<CommonNames>& Table() {
    static const std::vector<CommonNames> table = {
        // Structures of the midline.
        {"vertebral column", {"spine", "spinal column", "backbone"}, {"columna vertebralis"}},
        {"esophagus", {"gullet"}, {"oesophagus"}},
        {"larynx", {"voice box"}, {}},
        {"trachea", {"windpipe"}, {}},
        {"liver", {}, {"hepar"}},
        {"heart", {}, {"cor"}},
        {"stomach", {}, {"gaster"}},
        {"spleen", {}, {"splen", "lien"}},
        {"brain", {}, {"encephalon"}},
        {"tongue", {}, {"lingua"}},
        {"skull", {}, {"cranium"}},
        {"sternum", {"breastbone", "breast bone"}, {}},
        {"mandible", {"jawbone", "jaw bone", "lower jaw bone"}, {"mandibula"}},
        {"hyoid bone", {}, {"os hyoideum"}},
        {"coccyx", {"tailbone", "tail bone"}, {"os coccygis"}},
        {"sacrum", {}, {"os sacrum"}},
        {"rib cage", {"ribcage", "thoracic cage"}, {"cavea thoracis"}},
        {"thorax", {"chest"}, {}},
        {"abdomen", {"belly"}, {}},
        {"spinal cord", {}, {"medulla spinalis"}},
        {"skin", {}, {"cutis"}},
        {"urinary bladder", {}, {"vesica urinaria"}},
        {"gallbladder", {"gall bladder"}, {"vesica biliaris"}},
        {"small intestine", {"small bowel"}, {"intestinum tenue"}},
        {"large intestine", {"large bowel"}, {"intestinum crassum"}},
        {"appendix", {"vermiform appendix"}, {"appendix vermiformis"}},
        {"thyroid gland", {}, {"glandula thyroidea"}},
        {"uterus", {"womb"}, {}},
        {"inferior vena cava", {"IVC"}, {}},
        {"superior vena cava", {"SVC"}, {}},
        // Structures of each side.
        {"clavicle", {"collar bone", "collarbone"}, {"clavicula"}, "clavicula dextra", "clavicula sinistra"},
        {"scapula", {"shoulder blade"}, {}},
        {"humerus", {"upper arm bone"}, {}},
        {"carpal bones", {"wrist bones"}, {}},
        {"phalanges of the hand", {"finger bones"}, {}},
        {"hip bone",
         {"innominate bone", "coxal bone"},
         {"os coxae"},
         "os coxae dextrum",
         "os coxae sinistrum"},
        {"femur", {"thigh bone", "thighbone"}, {}},
        {"patella", {"kneecap", "knee cap"}, {}},
        {"tibia", {"shin bone", "shinbone"}, {}},
        {"fibula", {"calf bone"}, {}},
        {"talus", {"ankle bone"}, {}},
        {"calcaneus", {"heel bone"}, {}},
        {"phalanges of the foot", {"toe bones"}, {}},
        {"calcaneal tendon", {"Achilles tendon"}, {}},
        {"zygomatic bone",
         {"cheekbone", "cheek bone"},
         {"os zygomaticum"},
         "os zygomaticum dextrum",
         "os zygomaticum sinistrum"},
        {"lung", {}, {"pulmo"}, "pulmo dexter", "pulmo sinister"},
        {"kidney", {}, {"ren"}, "ren dexter", "ren sinister"},
        {"eye", {}, {"oculus"}, "oculus dexter", "oculus sinister"},
        {"tympanic membrane",
         {"eardrum", "ear drum"},
         {"membrana tympanica"},
         "membrana tympanica dextra",
         "membrana tympanica sinistra"},
        {"testis", {"testicle"}, {}},
        {"ovary", {}, {"ovarium"}, "ovarium dextrum", "ovarium sinistrum"},
    };
    return table;
}

// Each byte goes through unsigned char before tolower, so bytes above 127 are passed as valid
// values.
std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// Names are compared folded, so case, punctuation and the two spellings do not count.
std::string Key(std::string_view text) {
    return FoldSpelling(FoldForSearch(text));
}

// Splits on single spaces; end > start skips the empty pieces between repeated spaces. Example:
// "left  rib 5" gives {"left", "rib", "5"}.
std::vector<std::string> Tokens(std::string_view name) {
    std::vector<std::string> tokens;
    for (std::size_t start = 0; start < name.size();) {
        std::size_t end = name.find(' ', start);
        if (end == std::string_view::npos)
            end = name.size();
        if (end > start)
            tokens.emplace_back(name.substr(start, end - start));
        start = end + 1;
    }
    return tokens;
}

// Tokens from index from up to but not including to, single-spaced; empty when from >= to.
std::string Join(const std::vector<std::string>& tokens, std::size_t from, std::size_t to) {
    std::string text;
    for (std::size_t i = from; i < to; ++i) {
        if (!text.empty())
            text += ' ';
        text += tokens[i];
    }
    return text;
}

// 1 for "first" and so on; 0 for a word that is no ordinal.
int Ordinal(const std::string& lower) {
    for (std::size_t i = 0; i < kOrdinals.size(); ++i) {
        if (lower == kOrdinals[i])
            return static_cast<int>(i) + 1;
    }
    return 0;
}

// A number from 1 to 99 written in digits, possibly after the given letter ("5", "T5"); else 0.
int Number(std::string lower, char letter) {
    // One leading letter is dropped when it matches, in either case. Example: "t5" with 'T' gives
    // 5, while "t123" and "5a" give 0. stoi only ever sees one or two digits.
    if (!lower.empty() && lower.front() == std::tolower(static_cast<unsigned char>(letter)))
        lower.erase(0, 1);
    if (lower.empty() || lower.size() > 2)
        return 0;
    for (char c : lower) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return 0;
    }
    return std::stoi(lower);
}

// Only 1, 2 and 3 take st, nd and rd, so 11 and 12 become "11th" and "12th". Ribs passes only 1 to
// 12 here.
std::string Suffixed(int n) {
    const char* suffix = n == 1 ? "st" : n == 2 ? "nd" : n == 3 ? "rd" : "th";
    return std::to_string(n) + suffix;
}

void Vertebrae(const std::vector<std::string>& tokens, std::vector<std::string>& names) {
    std::vector<std::string> lower;
    for (const std::string& t : tokens)
        lower.push_back(Lower(t));
    // The first two vertebrae have names of their own: "atlas", or "Atlas (C1)".
    if (!lower.empty() && (lower[0] == "atlas" || lower[0] == "axis")) {
        const int n = lower[0] == "atlas" ? 1 : 2;
        const std::string abbreviation = "C" + std::to_string(n);
        // Only "atlas" alone or "atlas (c1)" (and "axis" / "axis (c2)") are accepted. Any other
        // name starting with these words gets nothing, and the region rule below is not tried.
        if (lower.size() == 1 || (lower.size() == 2 && lower[1] == "(" + Lower(abbreviation) + ")")) {
            names.push_back(abbreviation);
            names.push_back(std::string(kOrdinals[n - 1]) + " cervical vertebra");
            names.push_back("cervical vertebra " + std::to_string(n));
        }
        return;
    }
    // Every window of three tokens is tried, from the left. The first window and region that give
    // a valid number end the search.
    for (std::size_t i = 0; i + 2 < lower.size(); ++i) {
        for (const Region& region : kRegions) {
            int n = 0;
            // "fifth thoracic vertebra", or "thoracic vertebra 5" and "Thoracic vertebra T5".
            if (lower[i + 1] == region.word && lower[i + 2] == "vertebra")
                n = Ordinal(lower[i]);
            else if (lower[i] == region.word && lower[i + 1] == "vertebra")
                n = Number(lower[i + 2], region.letter);
            const std::size_t end = i + 3;
            // A number outside the region is rejected. Example: "lumbar vertebra 6" gives 6 > 5,
            // and "thirteenth thoracic vertebra" gives Ordinal 0.
            if (n < 1 || n > region.count)
                continue;
            const std::string abbreviation = region.letter + std::to_string(n);
            // When the pattern is the whole name, all three forms are added. Example: "Thoracic
            // vertebra T5" gives "T5", "fifth thoracic vertebra" and "thoracic vertebra 5".
            if (i == 0 && end == tokens.size()) {
                names.push_back(abbreviation);
                names.push_back(std::string(kOrdinals[n - 1]) + " " + region.word + " vertebra");
                names.push_back(std::string(region.word) + " vertebra " + std::to_string(n));
            } else {
                // A part of a vertebra, or a disk beside one: the same name with the abbreviation.
                std::string shorter = Join(tokens, 0, i);
                shorter += (shorter.empty() ? "" : " ") + abbreviation;
                if (end < tokens.size())
                    shorter += " " + Join(tokens, end, tokens.size());
                names.push_back(shorter);
            }
            return;
        }
    }
}

void Ribs(const std::vector<std::string>& tokens, std::vector<std::string>& names) {
    std::vector<std::string> lower;
    for (const std::string& t : tokens)
        lower.push_back(Lower(t));
    std::size_t at = 0;
    std::string side;
    if (!lower.empty() && (lower[0] == "left" || lower[0] == "right")) {
        // The side keeps its case, so "Left rib 5" yields names beginning "Left ".
        side = tokens[0] + " ";
        at = 1;
    }
    // Exactly two tokens must follow the optional side. "left fifth rib" passes, while "fifth rib
    // of the thorax" does not.
    if (lower.size() != at + 2)
        return;
    int n = 0;
    bool numbered = false;
    if (lower[at + 1] == "rib") {
        n = Ordinal(lower[at]); // "left fifth rib"
    } else if (lower[at] == "rib") {
        // The letter 'r' also lets "rib r5" count as 5.
        n = Number(lower[at + 1], 'r'); // "Left rib 5"
        numbered = true;
    }
    if (n < 1 || n > 12)
        return;
    // The form the input did not use comes first, then the suffixed form. Example: "Left rib 5"
    // gives "Left fifth rib" and "Left 5th rib", and "left fifth rib" gives "left rib 5" and "left
    // 5th rib".
    names.push_back(side + (numbered ? std::string(kOrdinals[n - 1]) + " rib" : "rib " + std::to_string(n)));
    names.push_back(side + Suffixed(n) + " rib");
}

void Common(std::string_view name, std::vector<std::string>& names) {
    // Both the name and each table entry are reduced with Key before comparing, so only the folded
    // forms must agree.
    const std::string key = Key(name);
    // The case of the name's first letter carries over, so "Left clavicle" gets "Left collar bone".
    const bool capital = !name.empty() && std::isupper(static_cast<unsigned char>(name.front()));
    auto add = [&](std::string text) {
        if (capital && !text.empty())
            text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
        names.push_back(std::move(text));
    };
    // The first matching table entry wins; the returns stop the scan.
    for (const CommonNames& c : Table()) {
        const std::string structure = Key(c.structure);
        // An unsided match gets every lay and Latin name. The sided Latin forms are not added.
        if (key == structure) {
            for (const char* lay : c.lay)
                add(lay);
            for (const char* latin : c.latin)
                add(latin);
            return;
        }
        for (const char* side : {"left", "right"}) {
            // A name matches when it is "left " or "right " followed by an entry's folded
            // structure name.
            if (key != std::string(side) + " " + structure)
                continue;
            for (const char* lay : c.lay)
                add(std::string(side) + " " + lay);
            // The side's first letter picks the Latin form: 'l' for left, otherwise right.
            const char* latin = side[0] == 'l' ? c.latinLeft : c.latinRight;
            if (latin)
                add(latin);
            return;
        }
    }
}

} // namespace

// The three rules append to one list in this order. A name no rule knows leaves the list empty.
std::vector<std::string> StandardOtherNames::For(std::string_view name) {
    std::vector<std::string> names;
    const std::vector<std::string> tokens = Tokens(name);
    Vertebrae(tokens, names);
    Ribs(tokens, names);
    Common(name, names);
    return names;
}

} // namespace torsanel
