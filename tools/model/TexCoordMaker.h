#pragma once

namespace torsanel {

struct SourceMesh;

// Makes texture coordinates for meshes that have none, since every material of a model is textured.
class TexCoordMaker {
  public:
    // Wraps the texture around the longest axis of the mesh's box: u goes round the axis, v along it,
    // tiles times round and with square texels. Triangles across the seam get their own coordinates,
    // so the texture does not run backwards through them; positions stay shared.
    static void WrapAroundLongestAxis(SourceMesh& mesh, float tiles);
};

} // namespace torsanel
