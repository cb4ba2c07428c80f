#include "view3d/core/DetailLevels.h"

#include "view3d/core/BuildStrips.h"

#include <meshoptimizer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace torsanel {

namespace {

// The corner data the simplifier sees: the position first, as it expects.
struct Corner {
    Vec3 position;
    Vec2 texCoord;
};

// The simplifier may move a surface by at most this share of the mesh's extent.
constexpr float kMaxRelativeError = 0.05f;

// Whether triangle i of the level faces against the full mesh's normals at its corners where those
// agree (a smooth part of the surface, where the side a triangle faces is plain). The simplifier can
// turn one over where a texture seam runs; culling would then show a hole or the inside.
bool Flipped(std::span<const std::uint32_t> indices, std::size_t i, const std::vector<Corner>& vertices,
             const std::vector<Vec3>& vertexNormals) {
    const Vec3 a = vertices[indices[i]].position, b = vertices[indices[i + 1]].position,
               c = vertices[indices[i + 2]].position;
    const Vec3 na = vertexNormals[indices[i]], nb = vertexNormals[indices[i + 1]],
               nc = vertexNormals[indices[i + 2]];
    const bool smooth = Dot(na, nb) > 0.5f && Dot(nb, nc) > 0.5f && Dot(na, nc) > 0.5f;
    return smooth && Dot(Cross(b - a, c - a), na + nb + nc) < 0.0f;
}

// Turns the level's indices into the full vertex list into its own compact vertex list and batches.
DetailMesh MakeLevel(std::span<const std::uint32_t> indices, const std::vector<Corner>& vertices,
                     const std::vector<Vec3>& vertexNormals, bool textured, float error) {
    DetailMesh level;
    level.error = error;
    level.triangleCount = indices.size() / 3;
    std::vector<std::uint32_t> remap(vertices.size(), std::numeric_limits<std::uint32_t>::max());
    std::vector<Triangle> triangles;
    triangles.reserve(level.triangleCount);
    std::uint16_t corner[3];
    for (std::size_t i = 0; i < indices.size(); ++i) {
        std::uint32_t& slot = remap[indices[i]];
        if (slot == std::numeric_limits<std::uint32_t>::max()) {
            // Batches address 16-bit vertex numbers: such a level cannot be recorded.
            if (level.positions.size() > 0xFFFF)
                return {};
            slot = static_cast<std::uint32_t>(level.positions.size());
            level.positions.push_back(vertices[indices[i]].position);
            level.normals.push_back(vertexNormals[indices[i]]);
            if (textured)
                level.texCoords.push_back(vertices[indices[i]].texCoord);
        }
        corner[i % 3] = static_cast<std::uint16_t>(slot);
        if (i % 3 == 2)
            triangles.push_back({corner[0], corner[1], corner[2]});
    }
    BuildStrips(triangles, level.positions.size(), level.groups);
    return level;
}

} // namespace

std::vector<DetailMesh> BuildDetailLevels(const MeshData& mesh, std::span<const Vec3> normals) {
    std::vector<DetailMesh> levels;
    const std::size_t triangleCount = mesh.triangles.size();
    if (triangleCount < 2 * kMinDetailTriangles || normals.size() != mesh.positions.size())
        return levels;
    const bool textured = !mesh.texTriangles.empty();

    // Every corner as it stands, then one vertex per distinct corner.
    std::vector<Corner> corners(triangleCount * 3);
    std::vector<std::uint32_t> cornerPositions(triangleCount * 3);
    for (std::size_t t = 0; t < triangleCount; ++t) {
        const std::uint16_t p[3] = {mesh.triangles[t].a, mesh.triangles[t].b, mesh.triangles[t].c};
        for (std::size_t c = 0; c < 3; ++c) {
            Corner& corner = corners[3 * t + c];
            corner.position = mesh.positions[p[c]];
            cornerPositions[3 * t + c] = p[c];
            if (textured) {
                const std::uint16_t k[3] = {mesh.texTriangles[t].a, mesh.texTriangles[t].b,
                                            mesh.texTriangles[t].c};
                corner.texCoord = mesh.texCoords[k[c]];
            }
        }
    }
    std::vector<std::uint32_t> remap(corners.size());
    const std::size_t vertexCount = meshopt_generateVertexRemap(
        remap.data(), nullptr, corners.size(), corners.data(), corners.size(), sizeof(Corner));
    std::vector<Corner> vertices(vertexCount);
    meshopt_remapVertexBuffer(vertices.data(), corners.data(), corners.size(), sizeof(Corner), remap.data());
    std::vector<Vec3> vertexNormals(vertexCount);
    for (std::size_t i = 0; i < corners.size(); ++i)
        vertexNormals[remap[i]] = normals[cornerPositions[i]];
    std::vector<std::uint32_t> indices(remap.begin(), remap.end());
    corners = {};
    cornerPositions = {};

    const float scale = meshopt_simplifyScale(&vertices[0].position.x, vertexCount, sizeof(Corner));
    std::vector<std::uint32_t> simplified(indices.size());
    float error = 0.0f;
    while (indices.size() / 3 >= 2 * kMinDetailTriangles) {
        const std::size_t target =
            static_cast<std::size_t>(static_cast<float>(indices.size()) * kDetailStep) / 3 * 3;
        float relativeError = 0.0f;
        std::size_t count =
            meshopt_simplify(simplified.data(), indices.data(), indices.size(), &vertices[0].position.x,
                             vertexCount, sizeof(Corner), target, kMaxRelativeError, 0, &relativeError);
        // Not worth a level of its own: the simplifier could not go far within the error allowed.
        if (count == 0 || static_cast<float>(count) > kMaxDetailShare * static_cast<float>(indices.size()))
            break;
        // Triangles turned over are left out: a crack within the error is less seen than a face
        // turned inside out.
        std::size_t kept = 0;
        for (std::size_t i = 0; i + 2 < count; i += 3) {
            if (Flipped(std::span(simplified.data(), count), i, vertices, vertexNormals))
                continue;
            for (std::size_t c = 0; c < 3; ++c)
                simplified[kept++] = simplified[i + c];
        }
        count = kept;
        // Each level is made from the one before: their errors add up.
        error += relativeError * scale;
        DetailMesh level =
            MakeLevel(std::span(simplified.data(), count), vertices, vertexNormals, textured, error);
        if (level.triangleCount > 0)
            levels.push_back(std::move(level));
        indices.assign(simplified.begin(), simplified.begin() + static_cast<std::ptrdiff_t>(count));
    }
    return levels;
}

} // namespace torsanel
