#pragma once

#include "SourceMesh.h"

#include <array>
#include <string>
#include <vector>

namespace torsanel::test {

// Writes small glTF 2.0 files by hand, as an outside tool would: meshes with a base colour each, and
// named nodes that place them (a node may reuse another's mesh, and may mirror it by a negative scale).
class GltfWriter {
  public:
    // Answers the mesh's index; colour is glTF's linear base colour factor. Empty names are left out.
    int AddMesh(const SourceMesh& mesh, std::array<float, 3> linearColor, const std::string& name = "");
    void AddNode(const std::string& name, int mesh, std::array<float, 3> translation,
                 std::array<float, 3> scale = {1.0f, 1.0f, 1.0f});

    // A .gltf file with its buffer embedded as base64, or a binary .glb file.
    void WriteGltf(const std::string& path) const;
    void WriteGlb(const std::string& path) const;

  private:
    std::string Json(const std::string& bufferUri) const;

    struct Mesh {
        std::size_t positionOffset;
        std::size_t indexOffset;
        std::size_t positions;
        std::size_t indices;
        Vec3 min, max;
        std::array<float, 3> color;
        std::string name;
    };
    struct Node {
        std::string name;
        int mesh;
        std::array<float, 3> translation, scale;
    };
    std::string buffer_;
    std::vector<Mesh> meshes_;
    std::vector<Node> nodes_;
};

// A small body in metres, +y up and facing +z, as glTF has it: two kidneys (the left at +x, the right the
// same mesh mirrored), a nose in front, a head above, and, with withTitle, a title far off that files
// like this often carry. The body stands from 0 to 1.75 m.
GltfWriter GltfTestBody(bool withTitle = true);

} // namespace torsanel::test
