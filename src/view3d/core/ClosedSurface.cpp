#include "view3d/core/ClosedSurface.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

namespace torsanel {

namespace {

// One number per place: positions that compare equal (0 and -0 alike) get the same number.
std::vector<std::uint16_t> NumberPlaces(const std::vector<Vec3>& positions) {
    std::vector<std::uint32_t> order(positions.size());
    std::iota(order.begin(), order.end(), 0u);
    const auto less = [&positions](std::uint32_t a, std::uint32_t b) {
        const Vec3& p = positions[a];
        const Vec3& q = positions[b];
        if (p.x != q.x)
            return p.x < q.x;
        if (p.y != q.y)
            return p.y < q.y;
        return p.z < q.z;
    };
    std::sort(order.begin(), order.end(), less);
    std::vector<std::uint16_t> place(positions.size());
    std::uint16_t next = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i > 0 && less(order[i - 1], order[i]))
            ++next;
        place[order[i]] = next;
    }
    return place;
}

} // namespace

bool IsClosedSurface(const MeshData& mesh) {
    // Indices are 16-bit, so a mesh has at most 65,536 positions and places; an edge fits 32 bits.
    if (mesh.triangles.empty() || mesh.positions.empty() || mesh.positions.size() > 65536)
        return false;
    const std::vector<std::uint16_t> place = NumberPlaces(mesh.positions);
    std::vector<std::uint32_t> edges;
    edges.reserve(mesh.triangles.size() * 3);
    for (const Triangle& t : mesh.triangles) {
        if (t.a >= place.size() || t.b >= place.size() || t.c >= place.size())
            return false;
        const std::uint32_t corner[3] = {place[t.a], place[t.b], place[t.c]};
        if (corner[0] == corner[1] || corner[1] == corner[2] || corner[2] == corner[0])
            continue;
        for (int i = 0; i < 3; ++i) {
            const std::uint32_t a = corner[i];
            const std::uint32_t b = corner[(i + 1) % 3];
            edges.push_back(a < b ? (a << 16) | b : (b << 16) | a);
        }
    }
    if (edges.empty())
        return false;
    std::sort(edges.begin(), edges.end());
    // Sorted, every edge must come exactly twice: in pairs, each pair equal and unlike the next.
    if (edges.size() % 2 != 0)
        return false;
    for (std::size_t i = 0; i < edges.size(); i += 2) {
        if (edges[i] != edges[i + 1] || (i + 2 < edges.size() && edges[i + 2] == edges[i]))
            return false;
    }
    return true;
}

} // namespace torsanel
