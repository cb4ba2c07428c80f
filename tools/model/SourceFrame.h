#pragma once

#include "scene/math/Matrix34.h"

#include <string>

namespace torsanel {

// How a mesh file's coordinates lie: which axis points up, which way the body faces, and how long
// one unit is. The model is always in millimetres with +z up and the body facing -y, as the viewer
// expects. An empty axis or a zero unit length means "not said": it is taken from the manifest's
// default, else from the file's format.
struct SourceFrame {
    // "x", "y", "z", each optionally signed ("-y", "+z").
    std::string up;
    std::string front;
    // Millimetres per unit of the file.
    float millimetres = 0.0f;

    // Answers an empty text when axis is one of the six axis names, else why not.
    static std::string CheckAxis(const std::string& axis);
    // Millimetres per unit for "m", "cm", "mm", "in"; 0 for anything else.
    static float UnitLength(const std::string& unit);
    // glTF prescribes metres, +y up and the front at +z; OBJ, STL, PLY and the rest say nothing.
    static SourceFrame FormatDefault(const std::string& path);
    static bool IsGltf(const std::string& path);

    // This frame with every unsaid part taken from fallback.
    SourceFrame Or(const SourceFrame& fallback) const;
    // An empty text when up and front are set, distinct and at right angles, else why not.
    std::string Check() const;
    // The transform from the file's coordinates into the model's: a rotation (never a mirror, so the
    // file's left stays the model's left) and the scale to millimetres. Needs a frame that Check passes.
    Matrix34 ToModel() const;
};

} // namespace torsanel
