/*
 * Gives a mesh cylindrical texture coordinates: the longest side of its used bounds becomes the
 * axis, u follows the angle round it and v the distance along it, and triangles across the seam
 * get copied coordinates shifted one full turn.
 */
#include "TexCoordMaker.h"

#include "SourceMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace torsanel {

void TexCoordMaker::WrapAroundLongestAxis(SourceMesh& mesh, float tiles) {
    mesh.texCoords.clear();
    mesh.texTriangles.clear();
    const BoundingBox box = UsedBounds(mesh);
    // A mesh with no used bounds keeps both coordinate lists empty.
    if (IsEmpty(box))
        return;
    const Vec3 size = box.max - box.min;
    const Vec3 centre = (box.min + box.max) * 0.5f;
    // Axis 2 is the longest; 0 and 1 span the plane round it.
    int axis[3] = {0, 1, 2};
    const float extent[3] = {size.x, size.y, size.z};
    std::sort(axis, axis + 3, [&](int a, int b) { return extent[a] < extent[b]; });
    auto component = [](Vec3 v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; };
    // The radius is the mean half-extent of the two shorter sides: sides 0.2 and 0.4 give 0.15;
    // the floor keeps perLength finite for a flat mesh.
    const float radius = std::max(0.25f * (extent[axis[0]] + extent[axis[1]]), 1e-6f);
    const float perLength = tiles / (2.0f * std::numbers::pi_v<float> * radius);

    mesh.texCoords.reserve(mesh.positions.size());
    for (const Vec3& p : mesh.positions) {
        const Vec3 d = p - centre;
        const float angle = std::atan2(component(d, axis[1]), component(d, axis[0]));
        const float u = (angle / (2.0f * std::numbers::pi_v<float>)+0.5f) * tiles;
        const float v = (component(p, axis[2]) - component(box.min, axis[2])) * perLength;
        mesh.texCoords.push_back({u, v});
    }
    mesh.texTriangles.reserve(mesh.triangles.size());
    for (const IndexTriangle& t : mesh.triangles) {
        std::uint32_t corner[3] = {t.a, t.b, t.c};
        float high = mesh.texCoords[t.a].u;
        for (std::uint32_t i : corner)
            high = std::max(high, mesh.texCoords[i].u);
        for (std::uint32_t& i : corner) {
            // A corner more than half way round from the others lies beyond the seam.
            if (high - mesh.texCoords[i].u > 0.5f * tiles) {
                const Vec2 wrapped{mesh.texCoords[i].u + tiles, mesh.texCoords[i].v};
                mesh.texCoords.push_back(wrapped);
                i = static_cast<std::uint32_t>(mesh.texCoords.size() - 1);
            }
        }
        mesh.texTriangles.push_back({corner[0], corner[1], corner[2]});
    }
}

} // namespace torsanel
