/*
 * Stitches rings of points and two poles into one triangle mesh with its own texture layout.
 * Positions and texture coordinates are indexed separately. Positions wrap around each ring, while
 * texture coordinates repeat the first column at the end, so u rises without a jump at the seam.
 * The start pole fans to the first ring, each pair of rings is joined by two triangles per quad,
 * and the last ring fans to the end pole.
 */
#include "RingMesh.h"

namespace torsanel::sample {

SourceMesh RingMesh::Build(const std::vector<std::vector<Vec3>>& rings, Vec3 startPole, Vec3 endPole,
                           const std::vector<float>& ringV, float startPoleV, float endPoleV,
                           float tilesAround) {
    SourceMesh mesh;
    const auto count = static_cast<std::uint32_t>(rings.size());
    const auto around = static_cast<std::uint32_t>(rings.front().size());
    // Positions: start pole, the rings, end pole.
    mesh.positions.push_back(startPole);
    for (const auto& ring : rings)
        mesh.positions.insert(mesh.positions.end(), ring.begin(), ring.end());
    mesh.positions.push_back(endPole);
    const std::uint32_t endIndex = static_cast<std::uint32_t>(mesh.positions.size() - 1);
    // Position 0 is the start pole, and ring i starts at 1 + i × around. j wraps modulo around, so
    // the quad after the last column reuses column 0; with around = 4, at(1, 4) is 5.
    auto at = [&](std::uint32_t i, std::uint32_t j) { return 1 + i * around + j % around; };

    // Texture coordinates: one more column than positions, for the seam; the poles get one per
    // column, at the middle of it.
    const std::uint32_t columns = around + 1;
    for (std::uint32_t i = 0; i < count; ++i) {
        for (std::uint32_t j = 0; j < columns; ++j) {
            mesh.texCoords.push_back(
                {tilesAround * static_cast<float>(j) / static_cast<float>(around), ringV[i]});
        }
    }
    const auto startTex = static_cast<std::uint32_t>(mesh.texCoords.size());
    // Each pole triangle gets its own pole texture coordinate at the middle of its column, so the
    // texture does not pinch to one point.
    for (std::uint32_t j = 0; j < around; ++j) {
        const float u = tilesAround * (static_cast<float>(j) + 0.5f) / static_cast<float>(around);
        mesh.texCoords.push_back({u, startPoleV});
    }
    const auto endTex = static_cast<std::uint32_t>(mesh.texCoords.size());
    for (std::uint32_t j = 0; j < around; ++j) {
        const float u = tilesAround * (static_cast<float>(j) + 0.5f) / static_cast<float>(around);
        mesh.texCoords.push_back({u, endPoleV});
    }
    auto tex = [&](std::uint32_t i, std::uint32_t j) { return i * columns + j; };

    for (std::uint32_t j = 0; j < around; ++j) {
        mesh.triangles.push_back({0, at(0, j + 1), at(0, j)});
        mesh.texTriangles.push_back({startTex + j, tex(0, j + 1), tex(0, j)});
    }
    for (std::uint32_t i = 0; i + 1 < count; ++i) {
        for (std::uint32_t j = 0; j < around; ++j) {
            mesh.triangles.push_back({at(i, j), at(i, j + 1), at(i + 1, j + 1)});
            mesh.texTriangles.push_back({tex(i, j), tex(i, j + 1), tex(i + 1, j + 1)});
            mesh.triangles.push_back({at(i, j), at(i + 1, j + 1), at(i + 1, j)});
            mesh.texTriangles.push_back({tex(i, j), tex(i + 1, j + 1), tex(i + 1, j)});
        }
    }
    const std::uint32_t last = count - 1;
    for (std::uint32_t j = 0; j < around; ++j) {
        mesh.triangles.push_back({at(last, j), at(last, j + 1), endIndex});
        mesh.texTriangles.push_back({tex(last, j), tex(last, j + 1), endTex + j});
    }
    return mesh;
}

} // namespace torsanel::sample
