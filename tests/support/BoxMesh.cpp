/*
 * Builds a textured box mesh for tests: each corner comes from the bits of an index, and each of
 * the six quads is split into two triangles. All faces share the same four texture coordinates.
 * Positions are either the eight shared corners or four new ones per face.
 */
#include "support/BoxMesh.h"

namespace torsanel::test {

MeshData BoxMesh(Vec3 low, Vec3 high, bool facesApart) {
    MeshData m;
    const auto corner = [&](int i) {
        // Index 5 (bits 1 and 4), for example, gives high x, low y and high z.
        return Vec3{(i & 1) ? high.x : low.x, (i & 2) ? high.y : low.y, (i & 4) ? high.z : low.z};
    };
    // Corners by bit: 1 high x, 2 high y, 4 high z; each face counter-clockwise from outside.
    const std::uint16_t faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                       {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    m.texCoords = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    if (!facesApart) {
        for (int i = 0; i < 8; ++i)
            m.positions.push_back(corner(i));
    }
    for (const auto& f : faces) {
        std::uint16_t v[4];
        for (int k = 0; k < 4; ++k) {
            if (facesApart) {
                // With faces apart, each face appends its four corners, so the mesh ends up with
                // 24 positions and the face indices count from the current size.
                v[k] = static_cast<std::uint16_t>(m.positions.size());
                m.positions.push_back(corner(f[k]));
            } else {
                v[k] = f[k];
            }
        }
        // Splitting along the 0 to 2 diagonal keeps both triangles in the quad's counter-clockwise
        // order.
        m.triangles.push_back({v[0], v[1], v[2]});
        m.triangles.push_back({v[0], v[2], v[3]});
        m.texTriangles.push_back({0, 1, 2});
        m.texTriangles.push_back({0, 2, 3});
    }
    return m;
}

} // namespace torsanel::test
