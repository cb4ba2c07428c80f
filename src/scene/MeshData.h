#pragma once

#include "scene/math/Vec2.h"
#include "scene/math/Vec3.h"

#include <cstdint>
#include <vector>

namespace torsanel {

// Three 16-bit indices; with them a mesh addresses at most 65,536 positions or texture coordinates.
struct Triangle {
    std::uint16_t a = 0;
    std::uint16_t b = 0;
    std::uint16_t c = 0;

    friend bool operator==(const Triangle&, const Triangle&) = default;
};
static_assert(sizeof(Triangle) == 6, "triangles are read and written as packed index triples");

// A triangle mesh with positions and texture coordinates indexed separately.
struct MeshData {
    std::vector<Triangle> triangles; // position indices, one entry per triangle
    std::vector<Vec3> positions;
    std::vector<Triangle> texTriangles; // texture coordinate indices per triangle; empty if untextured
    std::vector<Vec2> texCoords;
};

} // namespace torsanel
