#pragma once

#include "TextureImage.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace torsanel {

// Textures made by code around a base colour. Every pattern tiles, since the viewer repeats
// textures, and depends on nothing but its arguments, so builds are reproducible.
enum class TexturePattern {
    Plain,   // the colour alone
    Speckle, // fine grain, pixel by pixel
    Mottle,  // soft blotches
    Fibres,  // streaks along v, as in muscle
    Pores,   // small pale spots, as in bone or lung tissue
    Folds,   // winding ridges, as on the brain or the stomach lining
};

using Rgb = std::array<std::uint8_t, 3>;

class TexturePainter {
  public:
    // seed varies the pattern between structures of the same colour.
    static TextureImage Paint(TexturePattern pattern, Rgb color, std::uint32_t width, std::uint32_t height,
                              std::uint32_t seed = 0);
    // Answers false for a name that is none of the patterns ("plain", "speckle", ...).
    static bool ParsePattern(std::string_view name, TexturePattern& pattern);
};

} // namespace torsanel
