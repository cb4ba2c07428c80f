#pragma once

#include "scene/MeshData.h"
#include "view3d/core/PrimitiveGroup.h"

#include <span>
#include <vector>

namespace torsanel {

// One simplified form of a mesh, ready to record: its own vertices (each with the full mesh's smooth
// normal at that point, so the light falls as on the full mesh) and its batches.
struct DetailMesh {
    // How far, in model units, the simplified surface may lie from the full one.
    float error = 0.0f;
    std::size_t triangleCount = 0;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> texCoords; // empty for an untextured mesh
    std::vector<PrimitiveGroup> groups;
};

// Ever coarser simplified forms of mesh (meshoptimizer's simplifier, each level about a quarter of the
// one before), as long as each still saves enough triangles. Corners with equal position and texture
// coordinate share a vertex, as in the full mesh, so texture seams stay where they were and the
// simplifier keeps them intact. normals holds one unit normal per position of mesh. A mesh too small
// to be worth simplifying has no levels.
std::vector<DetailMesh> BuildDetailLevels(const MeshData& mesh, std::span<const Vec3> normals);

// Levels stop at this many triangles, and a level must keep at most this share of the one before.
constexpr std::size_t kMinDetailTriangles = 64;
constexpr float kDetailStep = 0.25f;
constexpr float kMaxDetailShare = 0.6f;

} // namespace torsanel
