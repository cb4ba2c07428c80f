/*
 * Builds a latitude-longitude sphere in three passes: the positions, then a grid of texture
 * coordinates, then up to two triangles per quad, each with a matching texture triangle. When no
 * texture is asked for, the texture data is dropped at the end.
 */
#include "support/SphereMesh.h"

#include <cmath>

namespace torsanel::test {

MeshData SphereMesh(int rings, float radius, Vec3 centre, bool textured) {
    MeshData m;
    const int columns = 2 * rings;
    // Positions: the poles once each, the rings in between; the seam column shares positions.
    m.positions.push_back(centre + Vec3{0, 0, radius});
    // Rings 1 to rings - 1 each add columns positions, so rings = 4 (8 columns) gives 1 + 3 * 8 +
    // 1 = 26 positions.
    for (int i = 1; i < rings; ++i) {
        for (int j = 0; j < columns; ++j) {
            const float theta = 3.14159265f * static_cast<float>(i) / static_cast<float>(rings);
            const float phi = 6.2831853f * static_cast<float>(j) / static_cast<float>(columns);
            m.positions.push_back(centre + Vec3{std::sin(theta) * std::cos(phi),
                                                std::sin(theta) * std::sin(phi), std::cos(theta)} *
                                               radius);
        }
    }
    m.positions.push_back(centre + Vec3{0, 0, -radius});
    const auto ringVertex = [&](int i, int j) {
        if (i == 0)
            return std::uint16_t{0};
        if (i == rings)
            return static_cast<std::uint16_t>(m.positions.size() - 1);
        // j % columns wraps the last column back to 0, so j = columns reuses the first position of
        // the ring.
        return static_cast<std::uint16_t>(1 + (i - 1) * columns + (j % columns));
    };
    // Texture coordinates: one per (ring, column) with the column running to columns inclusive.
    const auto uv = [&](int i, int j) { return static_cast<std::uint16_t>(i * (columns + 1) + j); };
    for (int i = 0; i <= rings; ++i) {
        for (int j = 0; j <= columns; ++j)
            m.texCoords.push_back({static_cast<float>(j) / static_cast<float>(columns),
                                   static_cast<float>(i) / static_cast<float>(rings)});
    }
    for (int i = 0; i < rings; ++i) {
        for (int j = 0; j < columns; ++j) {
            const std::uint16_t a = ringVertex(i, j), b = ringVertex(i + 1, j), c = ringVertex(i + 1, j + 1),
                                d = ringVertex(i, j + 1);
            // Outward winding: down the ring, then along it.
            if (i > 0) {
                m.triangles.push_back({a, b, d});
                m.texTriangles.push_back({uv(i, j), uv(i + 1, j), uv(i, j + 1)});
            }
            if (i < rings - 1) {
                m.triangles.push_back({d, b, c});
                m.texTriangles.push_back({uv(i, j + 1), uv(i + 1, j), uv(i + 1, j + 1)});
            }
        }
    }
    // The texture data is always built and only cleared here, so both forms have the same position
    // triangles.
    if (!textured) {
        m.texTriangles.clear();
        m.texCoords.clear();
    }
    return m;
}

} // namespace torsanel::test
