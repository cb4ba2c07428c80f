#pragma once

#include "scene/ISceneNodeType.h"
#include "scene/IShapeSceneNode.h"
#include "scene/MeshData.h"

namespace torsanel {

// A triangle mesh with its stored bounds. The OpenGL layer derives the drawable mesh from it; tools
// and tests read it as it is.
class MeshShapeSceneNode : public IShapeSceneNode {
  public:
    // Reads the four lists and the bounds, and rejects indices outside their lists, a texture
    // triangle count other than 0 or the triangle count, and positions that are not finite.
    MeshShapeSceneNode(InputStream& in, ISceneNode* parent);
    MeshShapeSceneNode(ISceneNode* parent, MeshData data, const BoundingBox& bounds);

    std::string Describe() const override;
    std::uint32_t GetTypeId() const override { return 8; }
    BoundingBox GetBounds(RenderContext&) override { return bounds_; }
    BoundingBox GetLocalBounds(RenderContext&) override { return bounds_; }
    void Write(OutputStream& out) override;

    // One unit normal per position: the area-weighted sum of the normals of the triangles using it.
    void ComputeVertexNormals(std::vector<Vec3>& normals) const;

    const MeshData& Data() const { return data_; }
    const BoundingBox& Bounds() const { return bounds_; }

  protected:
    // Lets a subclass drop lists it has turned into its own form.
    MeshData& MutableData() { return data_; }

  private:
    MeshData data_;
    BoundingBox bounds_;
};

// Reads type 8 records into plain mesh nodes (no drawing).
TORSANEL_SCENE_NODE_TYPE(PlainMeshShapeSceneNodeType, MeshShapeSceneNode, 8)

} // namespace torsanel
