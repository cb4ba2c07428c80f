#pragma once

#include "TexturePainter.h"

#include <string>
#include <string_view>
#include <vector>

namespace torsanel {

// The body systems by which converted anatomy is coloured.
enum class BodySystem {
    Artery,
    Vein,
    Heart,
    Respiratory,
    Nervous,
    Bone,
    Digestive,
    Urinary,
    SenseOrgan,
    Endocrine,
    Genital,
    Skin,
    Connective,
    Muscle,
};

class BodySystems {
  public:
    // The system of a structure from its names, the most specific first (the structure, then the
    // wholes it is part of): the first name with a telling word decides. Muscles, whose names
    // rarely say so, are what is left.
    static BodySystem Classify(const std::vector<std::string>& names);
    static Rgb ColorOf(BodySystem system);
    // Where a structure of the system stands among the system folders, as a folder path below them
    // ("skeleton", "cardiovascular system.arteries", "organs.digestive system"): organs by their
    // systems, the nervous system split into the brain and the rest by the names (as for Classify).
    static std::string FolderOf(BodySystem system, const std::vector<std::string>& names);
    static const char* NameOf(BodySystem system);
};

} // namespace torsanel
