#include "view3d/core/ClosedSurface.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

namespace torsanel {

namespace {

// The work arrays, kept between meshes: a model has thousands, and fresh memory is slow to fill.
struct Scratch {
    std::vector<std::uint32_t> slots;  // hash table of places: position index + 1, 0 when empty
    std::vector<std::uint16_t> place;  // per position
    std::vector<std::uint32_t> starts; // per place: where its edges begin in others
    std::vector<std::uint16_t> others; // per edge: the other end, grouped by the lower end
};

std::uint32_t Bits(float f) {
    // 0 and -0 are one place.
    if (f == 0.0f)
        f = 0.0f;
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

std::uint32_t Hash(const Vec3& p) {
    std::uint32_t h = Bits(p.x) * 0x9E3779B1u;
    h = (h ^ (h >> 15) ^ Bits(p.y)) * 0x85EBCA77u;
    h = (h ^ (h >> 13) ^ Bits(p.z)) * 0xC2B2AE3Du;
    return h ^ (h >> 16);
}

// One number per place: positions that compare equal get the same number. Answers how many places.
std::uint32_t NumberPlaces(const std::vector<Vec3>& positions, Scratch& s) {
    const std::size_t size = std::bit_ceil(positions.size() * 2);
    s.slots.assign(size, 0);
    s.place.resize(positions.size());
    std::uint32_t places = 0;
    for (std::uint32_t i = 0; i < positions.size(); ++i) {
        const Vec3& p = positions[i];
        for (std::size_t slot = Hash(p) & (size - 1);; slot = (slot + 1) & (size - 1)) {
            if (s.slots[slot] == 0) {
                s.slots[slot] = i + 1;
                s.place[i] = static_cast<std::uint16_t>(places++);
                break;
            }
            const std::uint32_t other = s.slots[slot] - 1;
            if (positions[other] == p) {
                s.place[i] = s.place[other];
                break;
            }
        }
    }
    return places;
}

} // namespace

bool IsClosedSurface(const MeshData& mesh) {
    // Indices are 16-bit, so a mesh has at most 65,536 positions and places.
    if (mesh.triangles.empty() || mesh.positions.empty() || mesh.positions.size() > 65536)
        return false;
    for (const Triangle& t : mesh.triangles) {
        if (std::max({t.a, t.b, t.c}) >= mesh.positions.size())
            return false;
    }
    thread_local Scratch s;
    const std::uint32_t places = NumberPlaces(mesh.positions, s);

    // The edges grouped by their lower end (a counting sort), each group then sorted on its own: in a
    // closed surface every edge comes exactly twice.
    const auto forEachEdge = [&](auto&& edge) {
        for (const Triangle& t : mesh.triangles) {
            const std::uint16_t at[3] = {s.place[t.a], s.place[t.b], s.place[t.c]};
            if (at[0] == at[1] || at[1] == at[2] || at[2] == at[0])
                continue;
            for (int c = 0; c < 3; ++c)
                edge(std::min(at[c], at[(c + 1) % 3]), std::max(at[c], at[(c + 1) % 3]));
        }
    };
    s.starts.assign(places + 1, 0);
    std::size_t edges = 0;
    forEachEdge([&](std::uint16_t low, std::uint16_t) {
        ++s.starts[low + 1u];
        ++edges;
    });
    if (edges == 0 || edges % 2 != 0)
        return false;
    for (std::uint32_t i = 0; i < places; ++i)
        s.starts[i + 1] += s.starts[i];
    s.others.resize(edges);
    forEachEdge([&](std::uint16_t low, std::uint16_t high) { s.others[s.starts[low]++] = high; });
    // Each start has moved to the end of its group, where the next group begins.
    std::uint32_t begin = 0;
    for (std::uint32_t i = 0; i < places; ++i) {
        const std::uint32_t end = s.starts[i];
        const auto first = s.others.begin() + begin;
        const auto last = s.others.begin() + end;
        if ((end - begin) % 2 != 0)
            return false;
        std::sort(first, last);
        for (auto it = first; it != last; it += 2) {
            if (it[0] != it[1] || (it + 2 != last && it[2] == it[0]))
                return false;
        }
        begin = end;
    }
    return true;
}

} // namespace torsanel
