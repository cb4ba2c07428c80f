/*
 * Builds a glTF 2.0 scene in memory and writes it as a .gltf or .glb file. AddMesh appends each
 * mesh's float positions, then its 32-bit indices, to one shared byte buffer and records offsets,
 * counts, bounds and colour; AddNode records placements that name a mesh by the index AddMesh
 * answered. Json numbers everything by the order of meshes_: mesh i gets material i, and accessors
 * and buffer views 2i for positions and 2i+1 for indices. WriteGltf embeds the buffer as a base64
 * data URI, and WriteGlb packs the same JSON and buffer into binary chunks.
 */
#include "GltfWriter.h"

#include "ModelTestSupport.h"

#include <cstring>
#include <fstream>
#include <sstream>

namespace torsanel::test {

namespace {

// Copies the value's bytes as they lie in memory, so a float or a 32-bit index adds exactly four
// bytes, in the host's byte order.
template <typename T> void Append(std::string& buffer, const T& value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    buffer.append(bytes, sizeof(T));
}

// Each GLB chunk must be a multiple of four bytes long; a 13-byte string gains three characters to
// reach 16, and an empty string stays empty.
void Pad(std::string& text, char with) {
    while (text.size() % 4 != 0)
        text.push_back(with);
}

// Packs up to three bytes into a 24-bit number and emits four 6-bit digits, writing '=' for any
// digit that would come from bytes past the end. Four input bytes give one full group, then one
// byte plus "==", for eight characters in all.
std::string Base64(const std::string& data) {
    static const char* const digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < data.size(); i += 3) {
        // Each byte passes through uint8_t first, so a char of 0x80 or more cannot sign-extend
        // into the upper bits.
        std::uint32_t n = static_cast<std::uint8_t>(data[i]) << 16;
        if (i + 1 < data.size())
            n |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(data[i + 1])) << 8;
        if (i + 2 < data.size())
            n |= static_cast<std::uint8_t>(data[i + 2]);
        out += digits[(n >> 18) & 63];
        out += digits[(n >> 12) & 63];
        out += i + 1 < data.size() ? digits[(n >> 6) & 63] : '=';
        out += i + 2 < data.size() ? digits[n & 63] : '=';
    }
    return out;
}

// Nine significant digits let any float read back as the same value, while short values still
// print short, so 0.5 stays "0.5".
std::string List(const float* v, int n) {
    std::ostringstream out;
    out.precision(9);
    out << '[';
    for (int i = 0; i < n; ++i)
        out << (i ? ", " : "") << v[i];
    out << ']';
    return out.str();
}

} // namespace

// The mesh needs at least one position, because front() seeds the bounds. Index values stay
// relative to this mesh's own positions, since each mesh gets its own accessors. The answer is the
// mesh's place in meshes_, which both AddNode and the material numbering rely on.
int GltfWriter::AddMesh(const SourceMesh& mesh, std::array<float, 3> linearColor, const std::string& name) {
    Mesh m{buffer_.size(), 0, mesh.positions.size(), mesh.triangles.size() * 3, {}, {}, linearColor, name};
    m.min = m.max = mesh.positions.front();
    for (const Vec3& p : mesh.positions) {
        Append(buffer_, p.x);
        Append(buffer_, p.y);
        Append(buffer_, p.z);
        m.min = {std::min(m.min.x, p.x), std::min(m.min.y, p.y), std::min(m.min.z, p.z)};
        m.max = {std::max(m.max.x, p.x), std::max(m.max.y, p.y), std::max(m.max.z, p.z)};
    }
    // The buffer only ever grows in four-byte steps, so every recorded offset is a multiple of
    // four, as float and 32-bit index accessors need.
    m.indexOffset = buffer_.size();
    for (const IndexTriangle& t : mesh.triangles) {
        Append(buffer_, t.a);
        Append(buffer_, t.b);
        Append(buffer_, t.c);
    }
    meshes_.push_back(m);
    return static_cast<int>(meshes_.size() - 1);
}

void GltfWriter::AddNode(const std::string& name, int mesh, std::array<float, 3> translation,
                         std::array<float, 3> scale) {
    nodes_.push_back({name, mesh, translation, scale});
}

// Every node is listed as a root of scene 0, so there is no hierarchy. With an empty bufferUri the
// buffer carries no uri, which is how a GLB refers to its own binary chunk.
std::string GltfWriter::Json(const std::string& bufferUri) const {
    std::ostringstream j;
    j << R"({"asset": {"version": "2.0", "generator": "torsanel tests"}, "scene": 0, "scenes": [{"nodes": [)";
    for (std::size_t i = 0; i < nodes_.size(); ++i)
        j << (i ? ", " : "") << i;
    j << "]}], \"nodes\": [";
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        const Node& n = nodes_[i];
        j << (i ? ", {" : "{") << (n.name.empty() ? "" : R"("name": ")" + n.name + "\", ") << R"("mesh": )"
          << n.mesh << R"(, "translation": )" << List(n.translation.data(), 3) << R"(, "scale": )"
          << List(n.scale.data(), 3) << '}';
    }
    j << "], \"meshes\": [";
    for (std::size_t i = 0; i < meshes_.size(); ++i) {
        j << (i ? ", {" : "{") << (meshes_[i].name.empty() ? "" : R"("name": ")" + meshes_[i].name + "\", ")
          << R"("primitives": [{"attributes": {"POSITION": )" << 2 * i << R"(}, "indices": )" << 2 * i + 1
          << R"(, "material": )" << i << "}]}";
    }
    j << "], \"materials\": [";
    for (std::size_t i = 0; i < meshes_.size(); ++i) {
        const float color[4] = {meshes_[i].color[0], meshes_[i].color[1], meshes_[i].color[2], 1.0f};
        j << (i ? ", " : "") << R"({"pbrMetallicRoughness": {"baseColorFactor": )" << List(color, 4) << "}}";
    }
    j << "], \"accessors\": [";
    for (std::size_t i = 0; i < meshes_.size(); ++i) {
        const Mesh& m = meshes_[i];
        const float min[3] = {m.min.x, m.min.y, m.min.z}, max[3] = {m.max.x, m.max.y, m.max.z};
        j << (i ? ", " : "") << R"({"bufferView": )" << 2 * i << R"(, "componentType": 5126, "count": )"
          << m.positions << R"(, "type": "VEC3", "min": )" << List(min, 3) << R"(, "max": )" << List(max, 3)
          << "}, "
          << R"({"bufferView": )" << 2 * i + 1 << R"(, "componentType": 5125, "count": )" << m.indices
          << R"(, "type": "SCALAR"})";
    }
    j << "], \"bufferViews\": [";
    for (std::size_t i = 0; i < meshes_.size(); ++i) {
        const Mesh& m = meshes_[i];
        // A cube with 8 positions and 12 triangles, added first, gets a 96-byte view at offset 0
        // and a 144-byte view at offset 96.
        j << (i ? ", " : "") << R"({"buffer": 0, "byteOffset": )" << m.positionOffset << R"(, "byteLength": )"
          << m.positions * 12 << R"(, "target": 34962}, {"buffer": 0, "byteOffset": )" << m.indexOffset
          << R"(, "byteLength": )" << m.indices * 4 << R"(, "target": 34963})";
    }
    j << R"(], "buffers": [{"byteLength": )" << buffer_.size();
    if (!bufferUri.empty())
        j << R"(, "uri": ")" << bufferUri << '"';
    j << "}]}";
    return j.str();
}

void GltfWriter::WriteGltf(const std::string& path) const {
    WriteText(path, Json("data:application/octet-stream;base64," + Base64(buffer_)));
}

// The file starts with a 12-byte header holding magic, version and total length. A JSON chunk
// padded with spaces follows, then a BIN chunk padded with zeros, each behind an 8-byte length and
// type. For example, 98 bytes of JSON pad to 100 and a 240-byte buffer stays 240, so the total is
// 12 + 8 + 100 + 8 + 240 = 368.
void GltfWriter::WriteGlb(const std::string& path) const {
    std::string json = Json("");
    Pad(json, ' ');
    std::string bin = buffer_;
    Pad(bin, '\0');
    std::string file;
    Append(file, std::uint32_t{0x46546C67}); // "glTF"
    Append(file, std::uint32_t{2});
    Append(file, static_cast<std::uint32_t>(12 + 8 + json.size() + 8 + bin.size()));
    Append(file, static_cast<std::uint32_t>(json.size()));
    Append(file, std::uint32_t{0x4E4F534A}); // "JSON"
    file += json;
    Append(file, static_cast<std::uint32_t>(bin.size()));
    Append(file, std::uint32_t{0x004E4942}); // "BIN"
    file += bin;
    WriteText(path, file);
}

GltfWriter GltfTestBody(bool withTitle) {
    GltfWriter body;
    // Sizes in metres. A box from its centre's half sizes.
    auto box = [](float x, float y, float z) {
        SourceMesh mesh = CubeMesh(1.0f);
        for (Vec3& p : mesh.positions)
            p = {p.x * x, p.y * y, p.z * z};
        return mesh;
    };
    const int trunk = body.AddMesh(box(0.2f, 0.36f, 0.12f), {0.8f, 0.5f, 0.4f});
    const int head = body.AddMesh(box(0.1f, 0.1f, 0.1f), {0.8f, 0.5f, 0.4f});
    const int leg = body.AddMesh(box(0.08f, 0.42f, 0.08f), {0.1f, 0.1f, 0.6f});
    // A kidney that is not symmetric about its centre, so a mirror shows.
    SourceMesh kidneyMesh = box(0.04f, 0.06f, 0.03f);
    for (Vec3& p : kidneyMesh.positions)
        p.x += 0.05f;
    // The shift lives in the mesh data rather than the node, so both kidney nodes share one mesh
    // and differ only in scale.
    const int kidney = body.AddMesh(kidneyMesh, {1.0f, 0.1f, 0.0f});
    const int nose = body.AddMesh(box(0.02f, 0.03f, 0.03f), {0.9f, 0.3f, 0.3f});
    const int title = body.AddMesh(box(0.5f, 0.1f, 0.01f), {0.0f, 0.0f, 0.0f});
    body.AddNode("Trunk", trunk, {0.0f, 1.2f, 0.0f});
    body.AddNode("Head", head, {0.0f, 1.65f, 0.0f});
    body.AddNode("Left leg", leg, {0.1f, 0.42f, 0.0f});
    body.AddNode("Right leg", leg, {-0.1f, 0.42f, 0.0f});
    body.AddNode("Left kidney", kidney, {0.0f, 1.1f, -0.15f});
    // This node has the same translation as the left kidney; only the -1 x scale sends it to the
    // other side, mirrored.
    body.AddNode("Right kidney", kidney, {0.0f, 1.1f, -0.15f}, {-1.0f, 1.0f, 1.0f});
    body.AddNode("Nose", nose, {0.0f, 1.65f, 0.12f});
    // The title mesh is added either way, so mesh indices do not depend on withTitle; only its
    // node is left out.
    if (withTitle)
        body.AddNode("Title text", title, {3.0f, 2.5f, 0.0f});
    return body;
}

} // namespace torsanel::test
