#pragma once

#include "SourceMesh.h"
#include "scene/MeshData.h"

#include <cstddef>
#include <vector>

namespace torsanel {

// One part of a split mesh, ready for a mesh node: 16-bit indices and the bounds of its positions.
struct MeshPiece {
    MeshData data;
    BoundingBox bounds;
};

// Cuts a mesh into pieces that 16-bit indices can address. Each piece holds at most `limit` distinct
// corners (a position with its texture coordinate), which bounds its positions, its texture
// coordinates and the vertices a renderer welds from them alike. Triangles keep their order and
// winding; positions that no triangle uses are dropped.
class MeshSplitter {
  public:
    static constexpr std::size_t kIndexLimit = 65536;

    explicit MeshSplitter(std::size_t limit = kIndexLimit) : limit_(limit) {}

    // No pieces for a mesh without triangles.
    std::vector<MeshPiece> Split(const SourceMesh& mesh) const;

  private:
    std::size_t limit_;
};

} // namespace torsanel
