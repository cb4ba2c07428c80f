/*
 * Sorts anatomical structures into body systems by finding words from an ordered rule table in
 * their lowercased names, then gives each system a colour, a folder path and a display name.
 * Classify tries the names in the order given and, within each name, the rules in table order. The
 * first hit wins, so an earlier rule overrides a later one that would also match. FolderOf reuses
 * the same word matching to split the nervous system, and builds most of its paths from NameOf.
 */
#include "BodySystems.h"

#include <cctype>
#include <initializer_list>
#include <utility>

namespace torsanel {

namespace {

// One line of the rule table: a system and the words that put a name into it.
struct Rule {
    BodySystem system;
    std::initializer_list<const char*> words;
};

// Checked in this order within each name, so "coronary artery" is an artery before it is heart.
// Each word must begin a word of the name ("rib" matches "rib", not "tributary").
const Rule kRules[] = {
    // Names that the general words below would misplace, first: "retinaculum" is no retina, the
    // brain has ventricles too, the thymus has lobes, the levators, tensors and rhomboids are
    // muscles wherever they attach, pubic hair is skin.
    {BodySystem::Connective, {"retinaculum"}},
    {BodySystem::Nervous, {"lateral ventricle", "third ventricle", "fourth ventricle"}},
    {BodySystem::Endocrine, {"thymus"}},
    {BodySystem::Skin, {"hair"}},
    {BodySystem::Muscle,
     {"levator", "tensor", "rhomboid", "uvular muscle", "external anal sphincter", "inferior oblique",
      "superior oblique", "inferior rectus", "superior rectus", "lateral rectus", "medial rectus"}},
    {BodySystem::Artery, {"arter", "aorta", "arch of aorta", "pulmonary trunk"}},
    {BodySystem::Vein, {"vein", "venous", "vena", "sinus"}},
    {BodySystem::Respiratory, {"bronch", "lung", "trachea", "laryn", "pleura", "respiratory", "epiglott"}},
    {BodySystem::Heart,
     {"heart", "ventric", "atrium", "atrial", "myocard", "valve", "cusp", "papillary", "endocard"}},
    {BodySystem::Nervous,
     {"brain",         "cerebr",         "cerebell",    "nerve",     "spinal cord",  "medulla",
      "pons",          "thalam",         "neur",        "gyrus",     "frontal lobe", "parietal lobe",
      "temporal lobe", "occipital lobe", "limbic lobe", "hippocamp", "putamen",      "caudate nucleus",
      "nucleus",       "corpus",         "chiasm",      "pallid",    "hemisphere",   "mesenceph",
      "dienceph",      "amygdal",        "insula",      "cortex"}},
    {BodySystem::Bone,
     {"bone",      "vertebra",     "skull",  "skelet",    "rib",       "sternum",    "clavicle", "scapula",
      "cartilage", "disk",         "phalan", "femur",     "tibia",     "fibula",     "patella",  "humerus",
      "radius",    "ulna",         "sacrum", "coccyx",    "mandible",  "maxilla",    "hyoid",    "vomer",
      "ilium",     "ischium",      "pubis",  "manubrium", "xiphoid",   "atlas",      "axis",     "symphysis",
      "concha",    "ethmoid",      "teeth",  "tooth",     "calcaneus", "capitate",   "hamate",   "lunate",
      "pisiform",  "scaphoid",     "talus",  "trapezium", "trapezoid", "triquetral", "cuboid",   "cuneiform",
      "navicular", "pelvic girdle"}},
    {BodySystem::Digestive,
     {"liver",   "hepat",    "stomach",    "intestin",  "colon",      "ileum",    "jejun",        "duoden",
      "esophag", "oesophag", "rectum",     "cecum",     "caecum",     "appendix", "pancrea",      "gall",
      "bile",    "biliary",  "tongue",     "gingiva",   "mouth",      "pharyn",   "salivary",     "parotid",
      "anal",    "anus",     "alimentary", "ileocecal", "sublingual", "palate",   "submandibular"}},
    {BodySystem::Urinary, {"kidney", "renal", "ureter", "bladder", "urethra", "urinary"}},
    {BodySystem::SenseOrgan,
     {"eye", "lens", "retina", "choroid", "cornea", "sclera", "vitreous", "iris", "ear", "lacrimal",
      "ciliary", "optic"}},
    {BodySystem::Endocrine, {"gland", "thyroid", "adrenal", "pituitary"}},
    {BodySystem::Genital, {"prostate", "testis", "uterus", "ovary", "genital", "seminal"}},
    {BodySystem::Skin, {"skin", "integument"}},
    {BodySystem::Connective,
     {"fascia", "retinaculum", "ligament", "tendon", "aponeurosis", "membrane", "meniscus"}},
};

// A match begins a word when it opens the name or follows a non-letter, so a space, hyphen or
// digit counts as a boundary. Only the start is checked, so "arter" matches "arteries" and
// "coronary artery" as a prefix.
bool StartsWord(std::string_view name, std::size_t at) {
    return at == 0 || !std::isalpha(static_cast<unsigned char>(name[at - 1]));
}

bool HasWord(const std::string& lower, std::string_view word) {
    // Tries every occurrence, not just the first. In "tributary rib", "rib" first turns up inside
    // "tributary", where it fails, and is then found again as the last word, where it succeeds.
    // The words must be lowercase already, since only the name is lowered.
    for (std::size_t at = lower.find(word); at != std::string::npos; at = lower.find(word, at + 1)) {
        if (StartsWord(lower, at))
            return true;
    }
    return false;
}

// Nervous tissue outside the brain.
const char* const kNerveWords[] = {"spinal cord", "nerve", "ganglion", "plexus", "cauda equina"};

std::string Lower(const std::string& name) {
    std::string lower;
    // The cast to unsigned char keeps bytes above 127 from being passed to tolower as negative
    // values.
    for (char c : name)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

} // namespace

BodySystem BodySystems::Classify(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        const std::string lower = Lower(name);
        // Example: for "fourth ventricle", the retinaculum rule fails and the second rule matches
        // "fourth ventricle", giving Nervous before the Heart rule's "ventric" is reached. Every
        // rule is tried on one name before the next name is looked at.
        for (const Rule& rule : kRules) {
            for (const char* word : rule.words) {
                if (HasWord(lower, word))
                    return rule.system;
            }
        }
    }
    // Reached with an empty list or when no name holds any listed word.
    return BodySystem::Muscle;
}

Rgb BodySystems::ColorOf(BodySystem system) {
    switch (system) {
    case BodySystem::Artery:
        return {200, 44, 44};
    case BodySystem::Vein:
        return {62, 84, 190};
    case BodySystem::Heart:
        return {170, 48, 50};
    case BodySystem::Respiratory:
        return {228, 160, 168};
    case BodySystem::Nervous:
        return {236, 214, 142};
    case BodySystem::Bone:
        return {234, 224, 198};
    case BodySystem::Digestive:
        return {202, 128, 100};
    case BodySystem::Urinary:
        return {176, 96, 62};
    case BodySystem::SenseOrgan:
        return {238, 238, 242};
    case BodySystem::Endocrine:
        return {204, 152, 64};
    case BodySystem::Genital:
        return {212, 140, 152};
    case BodySystem::Skin:
        return {226, 184, 156};
    case BodySystem::Connective:
        return {226, 226, 212};
    case BodySystem::Muscle:
        return {178, 64, 58};
    }
    // Only reached by a value outside the enumerators, such as one made with a cast.
    return {128, 128, 128};
}

std::string BodySystems::FolderOf(BodySystem system, const std::vector<std::string>& names) {
    switch (system) {
    case BodySystem::Artery:
        return "cardiovascular system.arteries";
    case BodySystem::Vein:
        return "cardiovascular system.veins";
    case BodySystem::Heart:
        return "cardiovascular system.heart";
    case BodySystem::Nervous:
        // Searches all the names, including the wholes a structure belongs to. For example,
        // "sciatic nerve" holds "nerve" and lands in "nervous system.spinal cord and nerves",
        // while "cerebellum" falls through to the brain.
        for (const std::string& name : names) {
            const std::string lower = Lower(name);
            for (const char* word : kNerveWords) {
                if (HasWord(lower, word))
                    return "nervous system.spinal cord and nerves";
            }
        }
        return "nervous system.brain";
    case BodySystem::Bone:
        return "skeleton";
    case BodySystem::Muscle:
        return "muscles";
    case BodySystem::Respiratory:
    case BodySystem::Digestive:
    case BodySystem::Urinary:
    case BodySystem::SenseOrgan:
    case BodySystem::Endocrine:
    case BodySystem::Genital:
        // The dot separates folder levels, so Digestive becomes "organs.digestive system".
        return std::string("organs.") + NameOf(system);
    case BodySystem::Skin:
    case BodySystem::Connective:
        // Skin and connective tissue are top-level folders, named "skin" and "connective tissue".
        return NameOf(system);
    }
    return "other";
}

const char* BodySystems::NameOf(BodySystem system) {
    switch (system) {
    case BodySystem::Artery:
        return "arteries";
    case BodySystem::Vein:
        return "veins";
    case BodySystem::Heart:
        return "heart";
    case BodySystem::Respiratory:
        return "respiratory system";
    case BodySystem::Nervous:
        return "nervous system";
    case BodySystem::Bone:
        return "skeleton";
    case BodySystem::Digestive:
        return "digestive system";
    case BodySystem::Urinary:
        return "urinary system";
    case BodySystem::SenseOrgan:
        return "sense organs";
    case BodySystem::Endocrine:
        return "endocrine glands";
    case BodySystem::Genital:
        return "genital system";
    case BodySystem::Skin:
        return "skin";
    case BodySystem::Connective:
        return "connective tissue";
    case BodySystem::Muscle:
        return "muscles";
    }
    return "other";
}

} // namespace torsanel
