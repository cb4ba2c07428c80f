#pragma once

#include "TexturePainter.h"

#include <string>
#include <string_view>

namespace torsanel {

// ARB vertex programs for translucent materials.
class VertexProgram {
  public:
    // A translucent surface lit by the viewer's light, of colour color with opacity alpha where it
    // faces the eye and more opaque toward its outline, like a glass figure.
    static std::string Translucent(Rgb color, float alpha);
    // True when text begins like an ARB vertex program; the driver checks the rest.
    static bool LooksLikeProgram(std::string_view text);
};

} // namespace torsanel
