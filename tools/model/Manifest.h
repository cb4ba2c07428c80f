#pragma once

#include "SourceFrame.h"
#include "TexturePainter.h"

#include "scene/math/Matrix34.h"

#include <string>
#include <vector>

namespace torsanel {

// One structure of a manifest, with its file paths resolved against the manifest's folder. Without a
// name, it stands for one structure per named node of its files, each named after its node.
struct ManifestStructure {
    // Where it stands in the manifest ("structures[2]"), for messages.
    std::string where;
    std::string name;
    std::vector<std::string> meshFiles;
    // Axes and units of the files; what is not said here comes from the manifest's default.
    SourceFrame frame;
    // Take only this node of the file (with what hangs below it); empty for the whole file.
    std::string node;
    // Names or patterns (* and ?) of nodes to leave out, with what hangs below them.
    std::vector<std::string> exclude;
    // Without a colour, the file's material gives it.
    bool hasColor = false;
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
    // The default axes and units of every structure.
    SourceFrame frame;
    // A terms file that names the structures in other languages; empty for none.
    std::string termsPath;
    std::vector<ManifestStructure> structures;
};

} // namespace torsanel
