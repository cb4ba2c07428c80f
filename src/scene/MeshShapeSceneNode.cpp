#include "scene/MeshShapeSceneNode.h"

#include "scene/InputStream.h"
#include "scene/OutputStream.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>

namespace torsanel {

namespace {

// The byte swaps run in blocks of a fixed length, which the compiler turns into vector code at the
// normal optimisation level; the rest of a list goes one value at a time.
constexpr std::size_t kBlock = 32;

// 16-bit views of the lists' storage; may_alias, as the same bytes are also read as floats.
using AliasU16 = std::uint16_t __attribute__((may_alias));

inline std::uint16_t Swap16(std::uint16_t x) {
    return static_cast<std::uint16_t>((x << 8) | (x >> 8));
}

// Converts count big-endian u16 values in place and answers the largest.
std::uint16_t SwapU16(void* data, std::size_t count) {
    auto* w = static_cast<AliasU16*>(data);
    // One running maximum per position in a block, so the blocks need no reduction of their own.
    std::uint16_t lane[kBlock] = {};
    std::size_t i = 0;
    for (; i + kBlock <= count; i += kBlock) {
        for (std::size_t k = 0; k < kBlock; ++k) {
            const std::uint16_t x = Swap16(w[i + k]);
            w[i + k] = x;
            lane[k] = x > lane[k] ? x : lane[k];
        }
    }
    for (std::size_t k = 0; i < count; ++i, ++k) {
        const std::uint16_t x = Swap16(w[i]);
        w[i] = x;
        lane[k] = x > lane[k] ? x : lane[k];
    }
    std::uint16_t largest = 0;
    for (std::uint16_t x : lane)
        largest = x > largest ? x : largest;
    return largest;
}

// Converts count big-endian floats in place and answers whether one of them is not finite (all
// exponent bits set). Done as pairs of 16-bit halves, which vectorise where a 32-bit swap does not.
bool SwapF32(void* data, std::size_t count) {
    auto* w = static_cast<AliasU16*>(data);
    std::uint16_t lane[kBlock / 2] = {};
    const auto step = [w, &lane](std::size_t i, std::size_t k) {
        // high holds the sign, the exponent and the top of the fraction, still in file byte order.
        const std::uint16_t high = w[i], low = w[i + 1];
        lane[k] |= static_cast<std::uint16_t>((high & 0x807Fu) == 0x807Fu);
        w[i] = Swap16(low);
        w[i + 1] = Swap16(high);
    };
    const std::size_t n = count * 2;
    std::size_t i = 0;
    for (; i + kBlock <= n; i += kBlock) {
        for (std::size_t k = 0; k < kBlock / 2; ++k)
            step(i + 2 * k, k);
    }
    for (; i < n; i += 2)
        step(i, 0);
    std::uint16_t notFinite = 0;
    for (std::uint16_t x : lane)
        notFinite |= x;
    return notFinite != 0;
}

// Reads a counted list of triangles in one block; answers the largest index.
std::uint16_t ReadTriangles(InputStream& in, std::vector<Triangle>& out, const char* what) {
    const std::uint32_t count = in.ReadCount(sizeof(Triangle), what);
    out.resize(count);
    in.ReadBytes(out.data(), std::size_t{count} * sizeof(Triangle));
    // Triangles are three packed u16 each, swapped as one flat run.
    return SwapU16(out.data(), std::size_t{count} * 3);
}

void CheckIndices(InputStream& in, const std::vector<Triangle>& triangles, std::uint16_t largest,
                  std::uint64_t listOffset, std::size_t limit, const char* what) {
    // The exact place is looked for only in a bad list.
    if (in.Failed() || triangles.empty() || largest < limit)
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
    const std::uint16_t largestIndex = ReadTriangles(in, data_.triangles, "triangle count");

    const std::uint64_t positionsAt = in.Offset();
    const std::uint32_t positionCount = in.ReadCount(sizeof(Vec3), "position count");
    data_.positions.resize(positionCount);
    in.ReadBytes(data_.positions.data(), std::size_t{positionCount} * sizeof(Vec3));
    if (SwapF32(data_.positions.data(), data_.positions.size() * 3) && !in.Failed()) {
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
    const std::uint16_t largestTexIndex = ReadTriangles(in, data_.texTriangles, "texture triangle count");
    if (!in.Failed() && !data_.texTriangles.empty() && data_.texTriangles.size() != data_.triangles.size()) {
        in.FailAt(texTrianglesAt, "texture triangle count " + std::to_string(data_.texTriangles.size()) +
                                      " is neither 0 nor the triangle count " +
                                      std::to_string(data_.triangles.size()));
    }

    const std::uint64_t texCoordsAt = in.Offset();
    const std::uint32_t texCoordCount = in.ReadCount(sizeof(Vec2), "texture coordinate count");
    data_.texCoords.resize(texCoordCount);
    in.ReadBytes(data_.texCoords.data(), std::size_t{texCoordCount} * sizeof(Vec2));
    if (SwapF32(data_.texCoords.data(), data_.texCoords.size() * 2) && !in.Failed()) {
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

    CheckIndices(in, data_.triangles, largestIndex, trianglesAt, data_.positions.size(), "position index");
    CheckIndices(in, data_.texTriangles, largestTexIndex, texTrianglesAt, data_.texCoords.size(),
                 "texture coordinate index");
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
