// The other names every model gets: abbreviations of vertebrae and ribs, and lay and Latin names
// with their left and right forms. They must be right, so each is spelled out here.
#include "StandardOtherNames.h"

#include <gtest/gtest.h>

namespace torsanel {
namespace {

// An input name and the exact list of other names expected for it, in order. An empty list means
// the name gets none.
struct NamesCase {
    const char* name;
    std::vector<std::string> others;
};

// Every spelling of a vertebra gives the same three forms, and that list includes the ordinal form
// even when the input was the ordinal form. Ribs list only the other two forms. Region limits are
// 7 cervical, 12 thoracic and 5 lumbar vertebrae, and 12 ribs. A capital on the input's first
// letter carries over to every output, as "Oesophagus" gives "Gullet".
TEST(StandardOtherNames, NameVertebraeRibsAndMajorStructuresOtherwise) {
    const NamesCase cases[] = {
        {"fifth thoracic vertebra", {"T5", "fifth thoracic vertebra", "thoracic vertebra 5"}},
        {"Thoracic vertebra T5", {"T5", "fifth thoracic vertebra", "thoracic vertebra 5"}},
        {"thoracic vertebra 12", {"T12", "twelfth thoracic vertebra", "thoracic vertebra 12"}},
        {"seventh cervical vertebra", {"C7", "seventh cervical vertebra", "cervical vertebra 7"}},
        {"Cervical vertebra C3", {"C3", "third cervical vertebra", "cervical vertebra 3"}},
        {"first lumbar vertebra", {"L1", "first lumbar vertebra", "lumbar vertebra 1"}},
        {"Lumbar vertebra L5", {"L5", "fifth lumbar vertebra", "lumbar vertebra 5"}},
        {"first sacral vertebra", {"S1", "first sacral vertebra", "sacral vertebra 1"}},
        {"atlas", {"C1", "first cervical vertebra", "cervical vertebra 1"}},
        {"Atlas (C1)", {"C1", "first cervical vertebra", "cervical vertebra 1"}},
        {"axis", {"C2", "second cervical vertebra", "cervical vertebra 2"}},
        {"intervertebral disk of fifth thoracic vertebra", {"intervertebral disk of T5"}},
        {"body of third lumbar vertebra", {"body of L3"}},
        // Numbers a region does not have are no vertebrae.
        {"eighth cervical vertebra", {}},
        {"sixth lumbar vertebra", {}},
        {"Thoracic vertebra T13", {}},
        {"left fifth rib", {"left rib 5", "left 5th rib"}},
        {"right first rib", {"right rib 1", "right 1st rib"}},
        {"Left rib 2", {"Left second rib", "Left 2nd rib"}},
        {"Right rib 12", {"Right twelfth rib", "Right 12th rib"}},
        {"rib 3", {"third rib", "3rd rib"}},
        {"left thirteenth rib", {}},
        {"left fifth costal cartilage", {}},
        {"vertebral column", {"spine", "spinal column", "backbone", "columna vertebralis"}},
        {"esophagus", {"gullet", "oesophagus"}},
        {"Oesophagus", {"Gullet", "Oesophagus"}},
        {"left clavicle", {"left collar bone", "left collarbone", "clavicula sinistra"}},
        {"Right clavicle", {"Right collar bone", "Right collarbone", "Clavicula dextra"}},
        {"clavicle", {"collar bone", "collarbone", "clavicula"}},
        {"left lung", {"pulmo sinister"}},
        {"right kidney", {"ren dexter"}},
        {"left femur", {"left thigh bone", "left thighbone"}},
        {"right hip bone", {"right innominate bone", "right coxal bone", "os coxae dextrum"}},
        {"left zygomatic bone", {"left cheekbone", "left cheek bone", "os zygomaticum sinistrum"}},
        {"left calcaneal tendon", {"left Achilles tendon"}},
        {"liver", {"hepar"}},
        {"Heart", {"Cor"}},
        {"trachea", {"windpipe"}},
        {"larynx", {"voice box"}},
        {"scapula", {"shoulder blade"}},
        {"left patella", {"left kneecap", "left knee cap"}},
        {"inferior vena cava", {"IVC"}},
        // Not the structure itself.
        {"left lung lobe", {}},
        {"heart valve", {}},
        {"", {}},
    };
    // Vectors are compared whole, so an extra name, a missing name or a different order each
    // fails.
    for (const NamesCase& c : cases)
        EXPECT_EQ(StandardOtherNames::For(c.name), c.others) << c.name;
}

} // namespace
} // namespace torsanel
