/*
 * Gives each section orientation its display name, and derives the lower-case form view files use
 * from that same name.
 */
#include "scene/math/SectionOrientation.h"

#include <cctype>

namespace torsanel {

const char* OrientationName(SectionOrientation orientation) {
    switch (orientation) {
    case SectionOrientation::Coronal:
        return "Coronal";
    case SectionOrientation::Sagittal:
        return "Sagittal";
    case SectionOrientation::Transverse:
        // Transverse falls through to the shared return after the switch, so a value outside the
        // enumeration also gets a name.
        break;
    }
    return "Transverse";
}

std::string OrientationFileName(SectionOrientation orientation) {
    std::string name = OrientationName(orientation);
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

} // namespace torsanel
