#include "scene/MeshShapeSceneNode.h"

#include "scene/InputStream.h"
#include "scene/OutputStream.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>

namespace torsanel {

namespace {

// Reads a counted list of triangles in one block and checks every index against limit.
void ReadTriangles(InputStream& in, std::vector<Triangle>& out, const char* what) {
    const std::uint32_t count = in.ReadCount(sizeof(Triangle), what);
    out.resize(count);
    in.ReadBytes(out.data(), std::size_t{count} * sizeof(Triangle));
    // Triangles are three packed u16 each, swapped as one flat run.
    auto* index = reinterpret_cast<std::uint16_t*>(out.data());
    for (std::size_t i = 0, n = std::size_t{count} * 3; i < n; ++i)
        index[i] = __builtin_bswap16(index[i]);
}

void CheckIndices(InputStream& in, const std::vector<Triangle>& triangles, std::uint64_t listOffset,
                  std::size_t limit, const char* what) {
    if (in.Failed())
        return;
    // One quick pass for the largest index; the exact place is looked for only in a bad list.
    std::uint16_t largest = 0;
    const auto* flat = reinterpret_cast<const std::uint16_t*>(triangles.data());
    for (std::size_t i = 0, n = triangles.size() * 3; i < n; ++i)
        largest = std::max(largest, flat[i]);
    if (triangles.empty() || largest < limit)
        return;
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        const std::uint16_t index[3] = {triangles[i].a, triangles[i].b, triangles[i].c};
        for (int k = 0; k < 3; ++k) {
            if (index[k] >= limit) {
                in.FailAt(listOffset + 4 + 6 * i + 2 * static_cast<std::uint64_t>(k),
                          std::string(what) + " " + std::to_string(index[k]) + " of triangle " +
                              std::to_string(i) + " is not below " + std::to_string(limit));
                return;
            }
        }
    }
}

} // namespace

MeshShapeSceneNode::MeshShapeSceneNode(InputStream& in, ISceneNode* parent) : IShapeSceneNode(in, parent) {
    const std::uint64_t trianglesAt = in.Offset();
    ReadTriangles(in, data_.triangles, "triangle count");

    const std::uint64_t positionsAt = in.Offset();
    const std::uint32_t positionCount = in.ReadCount(sizeof(Vec3), "position count");
    data_.positions.resize(positionCount);
    in.ReadBytes(data_.positions.data(), std::size_t{positionCount} * sizeof(Vec3));
    // Byte order and finiteness in one pass: a float is not finite when its exponent bits are all set.
    std::uint32_t notFinite = 0;
    auto* bits = reinterpret_cast<std::uint32_t*>(data_.positions.data());
    for (std::size_t i = 0, n = data_.positions.size() * 3; i < n; ++i) {
        bits[i] = __builtin_bswap32(bits[i]);
        notFinite |= static_cast<std::uint32_t>((bits[i] & 0x7F800000u) == 0x7F800000u);
    }
    if (notFinite && !in.Failed()) {
        for (std::size_t i = 0; i < data_.positions.size(); ++i) {
            const Vec3& p = data_.positions[i];
            if (!(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z))) {
                in.FailAt(positionsAt + 4 + 12 * i,
                          "position " + std::to_string(i) + " is not a finite number");
                break;
            }
        }
    }

    const std::uint64_t texTrianglesAt = in.Offset();
    ReadTriangles(in, data_.texTriangles, "texture triangle count");
    if (!in.Failed() && !data_.texTriangles.empty() && data_.texTriangles.size() != data_.triangles.size()) {
        in.FailAt(texTrianglesAt, "texture triangle count " + std::to_string(data_.texTriangles.size()) +
                                      " is neither 0 nor the triangle count " +
                                      std::to_string(data_.triangles.size()));
    }

    const std::uint64_t texCoordsAt = in.Offset();
    const std::uint32_t texCoordCount = in.ReadCount(sizeof(Vec2), "texture coordinate count");
    data_.texCoords.resize(texCoordCount);
    in.ReadBytes(data_.texCoords.data(), std::size_t{texCoordCount} * sizeof(Vec2));
    auto* uv = reinterpret_cast<std::uint32_t*>(data_.texCoords.data());
    notFinite = 0;
    for (std::size_t i = 0, n = data_.texCoords.size() * 2; i < n; ++i) {
        uv[i] = __builtin_bswap32(uv[i]);
        notFinite |= static_cast<std::uint32_t>((uv[i] & 0x7F800000u) == 0x7F800000u);
    }
    if (notFinite && !in.Failed()) {
        for (std::size_t i = 0; i < data_.texCoords.size(); ++i) {
            const Vec2& t = data_.texCoords[i];
            if (!(std::isfinite(t.u) && std::isfinite(t.v))) {
                in.FailAt(texCoordsAt + 4 + 8 * i,
                          "texture coordinate " + std::to_string(i) + " is not a finite number");
                break;
            }
        }
    }

    bounds_.min = in.ReadVec3();
    bounds_.max = in.ReadVec3();

    CheckIndices(in, data_.triangles, trianglesAt, data_.positions.size(), "position index");
    CheckIndices(in, data_.texTriangles, texTrianglesAt, data_.texCoords.size(), "texture coordinate index");
}

MeshShapeSceneNode::MeshShapeSceneNode(ISceneNode* parent, MeshData data, const BoundingBox& bounds)
    : IShapeSceneNode(parent), data_(std::move(data)), bounds_(bounds) {}

std::string MeshShapeSceneNode::Describe() const {
    char counts[64];
    std::snprintf(counts, sizeof counts, " - %d vertices, %d faces", static_cast<int>(data_.positions.size()),
                  static_cast<int>(data_.triangles.size()));
    return ISceneNode::Describe() + counts;
}

void MeshShapeSceneNode::Write(OutputStream& out) {
    ISceneNode::Write(out);
    const auto writeTriangles = [&out](const std::vector<Triangle>& list) {
        out.WriteU32(static_cast<std::uint32_t>(list.size()));
        for (const Triangle& t : list) {
            const std::uint8_t b[6] = {static_cast<std::uint8_t>(t.a >> 8), static_cast<std::uint8_t>(t.a),
                                       static_cast<std::uint8_t>(t.b >> 8), static_cast<std::uint8_t>(t.b),
                                       static_cast<std::uint8_t>(t.c >> 8), static_cast<std::uint8_t>(t.c)};
            out.WriteBytes(b, 6);
        }
    };
    writeTriangles(data_.triangles);
    out.WriteU32(static_cast<std::uint32_t>(data_.positions.size()));
    for (const Vec3& p : data_.positions)
        out.WriteVec3(p);
    writeTriangles(data_.texTriangles);
    out.WriteU32(static_cast<std::uint32_t>(data_.texCoords.size()));
    for (const Vec2& t : data_.texCoords)
        out.WriteVec2(t);
    out.WriteVec3(bounds_.min);
    out.WriteVec3(bounds_.max);
}

void MeshShapeSceneNode::ComputeVertexNormals(std::vector<Vec3>& normals) const {
    const std::vector<Vec3>& p = data_.positions;
    normals.assign(p.size(), Vec3{});
    for (const Triangle& t : data_.triangles) {
        // Not normalised: larger triangles weigh more.
        const Vec3 n = Cross(p[t.b] - p[t.a], p[t.c] - p[t.a]);
        normals[t.a] += n;
        normals[t.b] += n;
        normals[t.c] += n;
    }
    for (Vec3& n : normals)
        n = Normalize(n);
}

} // namespace torsanel
