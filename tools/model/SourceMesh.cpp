#include "SourceMesh.h"

#include <utility>

namespace torsanel {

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
    if (Determinant(m) >= 0.0f)
        return;
    for (IndexTriangle& t : mesh.triangles)
        std::swap(t.b, t.c);
    for (IndexTriangle& t : mesh.texTriangles)
        std::swap(t.b, t.c);
}

void AppendMesh(SourceMesh& mesh, const SourceMesh& from) {
    const bool textured = (mesh.triangles.empty() || mesh.IsTextured()) && from.IsTextured();
    const auto positionBase = static_cast<std::uint32_t>(mesh.positions.size());
    const auto texBase = static_cast<std::uint32_t>(mesh.texCoords.size());
    mesh.positions.insert(mesh.positions.end(), from.positions.begin(), from.positions.end());
    for (const IndexTriangle& t : from.triangles) {
        mesh.triangles.push_back({t.a + positionBase, t.b + positionBase, t.c + positionBase});
    }
    if (!textured) {
        mesh.texTriangles.clear();
        mesh.texCoords.clear();
        return;
    }
    mesh.texCoords.insert(mesh.texCoords.end(), from.texCoords.begin(), from.texCoords.end());
    for (const IndexTriangle& t : from.texTriangles) {
        mesh.texTriangles.push_back({t.a + texBase, t.b + texBase, t.c + texBase});
    }
}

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

} // namespace torsanel
