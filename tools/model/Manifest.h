#pragma once

#include "TexturePainter.h"

#include "scene/math/Matrix34.h"

#include <string>
#include <vector>

namespace torsanel {

// One structure of a manifest, with its file paths resolved against the manifest's folder.
struct ManifestStructure {
    std::string name;
    std::vector<std::string> meshFiles;
    // Multiplies the mesh coordinates (1000 turns metres into millimetres).
    float scale = 1.0f;
    Rgb color{};
    bool translucent = false;
    TexturePattern texture = TexturePattern::Mottle;
    // Translucent only: opacity where the surface faces the eye, and the program text, empty for
    // the builder's own.
    float opacity = 0.3f;
    std::string program;
    std::vector<std::string> folders;
    // Relative to the output folder; empty for none.
    std::string page;
    // The HTML file copied to page; without it a page is made from the name and description.
    std::string pageSource;
    std::string description;
    bool hidden = false;
    // Mirror first, then translation.
    Matrix34 transform;
};

struct Manifest {
    std::string title = "Torsanel model";
    // An HTML file copied as the start page; without it the builder writes one.
    std::string startPageSource;
    std::vector<ManifestStructure> structures;
};

} // namespace torsanel
