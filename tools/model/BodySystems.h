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
    static const char* NameOf(BodySystem system);
};

} // namespace torsanel
