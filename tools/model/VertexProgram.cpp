/*
 * Builds ARB vertex program text for translucent surfaces: a fixed body that computes lit colour
 * and view-dependent opacity, preceded by a PARAM line that carries the colour and opacity.
 */
#include "VertexProgram.h"

#include <algorithm>
#include <cstdio>

namespace torsanel {

namespace {

// The body reads the PARAM surface declared before it, so it has to follow that line. Opacity is
// alpha + 0.45 × (1 − |eye-space normal z|): alpha facing the eye, alpha + 0.45 edge-on.
const char* const kTranslucentBody = R"(ATTRIB position = vertex.position;
ATTRIB normal = vertex.normal;
PARAM mvp[4] = { state.matrix.mvp };
PARAM normalMatrix[4] = { state.matrix.modelview.invtrans };
PARAM light = state.light[1].position;
# ambient, diffuse, outline opacity, one
PARAM weights = { 0.55, 0.5, 0.45, 1.0 };
PARAM zero = { 0.0, 0.0, 0.0, 0.0 };
TEMP eyeNormal, lightDir, terms;
DP4 result.position.x, mvp[0], position;
DP4 result.position.y, mvp[1], position;
DP4 result.position.z, mvp[2], position;
DP4 result.position.w, mvp[3], position;
# The normal in eye coordinates, made unit length.
DP3 eyeNormal.x, normalMatrix[0], normal;
DP3 eyeNormal.y, normalMatrix[1], normal;
DP3 eyeNormal.z, normalMatrix[2], normal;
DP3 eyeNormal.w, eyeNormal, eyeNormal;
RSQ eyeNormal.w, eyeNormal.w;
MUL eyeNormal.xyz, eyeNormal, eyeNormal.w;
# The light's direction, also in eye coordinates.
DP3 lightDir.w, light, light;
RSQ lightDir.w, lightDir.w;
MUL lightDir.xyz, light, lightDir.w;
# Colour: ambient plus diffuse.
DP3 terms.x, eyeNormal, lightDir;
MAX terms.x, terms.x, zero.x;
MAD terms.x, terms.x, weights.y, weights.x;
MUL result.color.xyz, surface, terms.x;
# Opacity grows as the surface turns away from the eye.
ABS terms.y, eyeNormal.z;
SUB terms.y, weights.w, terms.y;
MAD result.color.w, terms.y, weights.z, surface.w;
END
)";

} // namespace

std::string VertexProgram::Translucent(Rgb color, float alpha) {
    char surface[160];
    // Channels become 0..1 with three decimals: colour (255, 128, 0) with alpha 0.3 gives { 1.000,
    // 0.502, 0.000, 0.300 }; alpha is clamped first, so every value stays short enough for the
    // buffer.
    std::snprintf(surface, sizeof surface, "PARAM surface = { %.3f, %.3f, %.3f, %.3f };\n",
                  static_cast<double>(color[0]) / 255.0, static_cast<double>(color[1]) / 255.0,
                  static_cast<double>(color[2]) / 255.0, static_cast<double>(std::clamp(alpha, 0.0f, 1.0f)));
    return std::string("!!ARBvp1.0\n# Translucent surface: lit colour, more opaque toward the outline.\n") +
           surface + kTranslucentBody;
}

bool VertexProgram::LooksLikeProgram(std::string_view text) {
    return text.starts_with("!!ARBvp1.0");
}

} // namespace torsanel
