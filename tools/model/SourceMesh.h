#pragma once

#include "scene/math/BoundingBox.h"
#include "scene/math/Matrix34.h"
#include "scene/math/Vec2.h"
#include "scene/math/Vec3.h"

#include <cstdint>
#include <vector>

namespace torsanel {

// Three 32-bit indices: meshes are made and imported without the 16-bit limit of the model file;
// the splitter applies that limit when the model is assembled.
struct IndexTriangle {
    std::uint32_t a = 0;
    std::uint32_t b = 0;
    std::uint32_t c = 0;
};

// A triangle mesh as the builder makes or imports it. Positions and texture coordinates are indexed
// separately, as in the model file, so a texture seam does not cut the surface: the position stays
// shared and the viewer's normals stay smooth across it.
struct SourceMesh {
    std::vector<Vec3> positions;
    std::vector<IndexTriangle> triangles;
    std::vector<Vec2> texCoords;
    // Empty for an untextured mesh, otherwise one entry per triangle.
    std::vector<IndexTriangle> texTriangles;

    bool IsTextured() const { return !texTriangles.empty(); }
};

// The box of the positions that triangles use.
BoundingBox UsedBounds(const SourceMesh& mesh);
// Moves every position by m; a mirroring m also reverses the winding, so outsides stay outside.
void TransformMesh(SourceMesh& mesh, const Matrix34& m);
// Appends from to mesh. Both must be textured, or the result loses its texture triangles.
void AppendMesh(SourceMesh& mesh, const SourceMesh& from);
// The enclosed volume, positive when the triangles run counter-clockwise seen from outside.
double SignedVolume(const SourceMesh& mesh);
// The area of its triangles.
double SurfaceArea(const SourceMesh& mesh);
// Whether the triangles close a surface: with positions at the same place taken as one, every edge
// belongs to exactly two triangles that run along it in opposite directions. Only then does
// SignedVolume measure what the surface encloses.
bool EnclosesVolume(const SourceMesh& mesh);

} // namespace torsanel
