#pragma once

#include <string>

namespace torsanel {

// The three axis-aligned cuts the section view shows; the settings and view files name them too.
enum class SectionOrientation { Transverse, Coronal, Sagittal };

inline constexpr SectionOrientation kSectionOrientations[] = {
    SectionOrientation::Transverse, SectionOrientation::Coronal, SectionOrientation::Sagittal};

// "Transverse", "Coronal" or "Sagittal": the name the section view shows and the settings keep.
const char* OrientationName(SectionOrientation orientation);
// The same name in lower case, as view files write it: "transverse", "coronal" or "sagittal".
std::string OrientationFileName(SectionOrientation orientation);

} // namespace torsanel
