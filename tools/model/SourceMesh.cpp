/*
 * Measures, moves and merges SourceMesh values, whose triangles index positions while
 * texTriangles, when present, index texCoords one entry per triangle. TransformMesh and AppendMesh
 * keep those two triangle lists in step: a mirror flips both, and a merge that cannot keep the
 * texture drops it entirely. SignedVolume and SurfaceArea sum per-triangle terms in double.
 * EnclosesVolume decides whether SignedVolume's sum is a real enclosed volume.
 */
#include "SourceMesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <utility>

namespace torsanel {

// Positions that no triangle uses are left out; a mesh with no triangles returns EmptyBox() as it
// is.
BoundingBox UsedBounds(const SourceMesh& mesh) {
    BoundingBox box = EmptyBox();
    for (const IndexTriangle& t : mesh.triangles) {
        ExtendBox(box, mesh.positions[t.a]);
        ExtendBox(box, mesh.positions[t.b]);
        ExtendBox(box, mesh.positions[t.c]);
    }
    return box;
}

void TransformMesh(SourceMesh& mesh, const Matrix34& m) {
    for (Vec3& p : mesh.positions)
        p = TransformPoint(m, p);
    // A negative determinant means m mirrors, so b and c are swapped to reverse the winding. A
    // zero determinant keeps the winding.
    if (Determinant(m) >= 0.0f)
        return;
    // texTriangles are swapped too, so each texture triangle still matches its position triangle
    // corner for corner.
    for (IndexTriangle& t : mesh.triangles)
        std::swap(t.b, t.c);
    for (IndexTriangle& t : mesh.texTriangles)
        std::swap(t.b, t.c);
}

void AppendMesh(SourceMesh& mesh, const SourceMesh& from) {
    // The texture survives only if mesh has no triangles yet or is textured, and from is textured.
    // Appending a textured from to an untextured mesh that already has triangles therefore drops
    // all texture data.
    const bool textured = (mesh.triangles.empty() || mesh.IsTextured()) && from.IsTextured();
    // The bases are read before inserting. Example: with 4 positions already present, a triangle
    // {0,1,2} of from becomes {4,5,6}.
    const auto positionBase = static_cast<std::uint32_t>(mesh.positions.size());
    const auto texBase = static_cast<std::uint32_t>(mesh.texCoords.size());
    mesh.positions.insert(mesh.positions.end(), from.positions.begin(), from.positions.end());
    for (const IndexTriangle& t : from.triangles) {
        mesh.triangles.push_back({t.a + positionBase, t.b + positionBase, t.c + positionBase});
    }
    if (!textured) {
        // Both texture lists are emptied, not just left short, so texTriangles never covers only
        // some of the triangles.
        mesh.texTriangles.clear();
        mesh.texCoords.clear();
        return;
    }
    mesh.texCoords.insert(mesh.texCoords.end(), from.texCoords.begin(), from.texCoords.end());
    for (const IndexTriangle& t : from.texTriangles) {
        mesh.texTriangles.push_back({t.a + texBase, t.b + texBase, t.c + texBase});
    }
}

// Each term is a·(b×c), six times the signed volume of the tetrahedron from the origin to the
// triangle; on a closed surface the origin's share cancels. Example: (1,0,0),(0,1,0),(0,0,1) gives
// 1, so 1/6.
double SignedVolume(const SourceMesh& mesh) {
    double sum = 0.0;
    for (const IndexTriangle& t : mesh.triangles) {
        const Vec3 a = mesh.positions[t.a], b = mesh.positions[t.b], c = mesh.positions[t.c];
        const double ax = a.x, ay = a.y, az = a.z;
        const double bx = b.x, by = b.y, bz = b.z;
        const double cx = c.x, cy = c.y, cz = c.z;
        sum += ax * (by * cz - bz * cy) - ay * (bx * cz - bz * cx) + az * (bx * cy - by * cx);
    }
    return sum / 6.0;
}

// |u×v| is twice the triangle's area. Example: (0,0,0),(1,0,0),(0,1,0) gives n = (0,0,1), length
// 1, area 0.5.
double SurfaceArea(const SourceMesh& mesh) {
    double sum = 0.0;
    for (const IndexTriangle& t : mesh.triangles) {
        const Vec3 a = mesh.positions[t.a], b = mesh.positions[t.b], c = mesh.positions[t.c];
        const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
        const double vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
        const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
        sum += std::sqrt(nx * nx + ny * ny + nz * nz);
    }
    return sum / 2.0;
}

bool EnclosesVolume(const SourceMesh& mesh) {
    if (mesh.triangles.empty())
        return false;
    // Files often repeat a corner's position for every triangle, so positions at the same place are
    // one point.
    struct PositionHash {
        // The hash is taken over the float bits of the three coordinates.
        std::size_t operator()(const Vec3& p) const {
            std::uint32_t bits[3];
            std::memcpy(bits, &p.x, 4);
            std::memcpy(bits + 1, &p.y, 4);
            std::memcpy(bits + 2, &p.z, 4);
            return (std::size_t{bits[0]} * 73856093u) ^ (std::size_t{bits[1]} * 19349663u) ^
                   (std::size_t{bits[2]} * 83492791u);
        }
    };
    struct PositionEqual {
        bool operator()(const Vec3& a, const Vec3& b) const { return a.x == b.x && a.y == b.y && a.z == b.z; }
    };
    std::unordered_map<Vec3, std::uint32_t, PositionHash, PositionEqual> points;
    points.reserve(mesh.positions.size());
    std::vector<std::uint32_t> point(mesh.positions.size());
    // try_emplace keeps the first id given to a place, so point[i] numbers distinct places in
    // order of first appearance.
    for (std::size_t i = 0; i < mesh.positions.size(); ++i)
        point[i] =
            points.try_emplace(mesh.positions[i], static_cast<std::uint32_t>(points.size())).first->second;
    // Each edge once per triangle, from the smaller point to the larger, with its direction in the
    // lowest bit.
    std::vector<std::uint64_t> edges;
    edges.reserve(mesh.triangles.size() * 3);
    for (const IndexTriangle& t : mesh.triangles) {
        const std::uint32_t corners[3] = {point[t.a], point[t.b], point[t.c]};
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t from = corners[k], to = corners[(k + 1) % 3];
            // Two corners at one place make a collapsed triangle, which cannot close a surface.
            if (from == to)
                return false;
            const std::uint64_t lo = std::min(from, to), hi = std::max(from, to);
            // The lower point goes in the high bits and the higher point above bit 0, so sorting
            // puts both uses of an edge next to each other. Example: 2→5 has bit 0 set to 1, and
            // 5→2 has it set to 0.
            edges.push_back((lo << 33) | (hi << 1) | (from < to ? 1u : 0u));
        }
    }
    std::sort(edges.begin(), edges.end());
    // After sorting, the keys must form pairs of the same edge with opposite direction bits. An
    // unpaired last key means an open edge.
    for (std::size_t i = 0; i < edges.size(); i += 2) {
        if (i + 1 >= edges.size() || (edges[i] >> 1) != (edges[i + 1] >> 1) ||
            (edges[i] & 1) == (edges[i + 1] & 1))
            return false;
        // A third key for the same edge means more than two triangles share it.
        if (i + 2 < edges.size() && (edges[i + 2] >> 1) == (edges[i] >> 1))
            return false;
    }
    return true;
}

} // namespace torsanel
