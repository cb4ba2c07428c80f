#pragma once

#include "scene/MeshShapeSceneNode.h"

namespace torsanel {

// A mesh compiled once into a display list while the model is read: textured meshes are welded
// into shared vertices, the triangles turned into strips, and each vertex recorded with its smooth
// normal. A frame then costs one list call. The mesh data stays for bounds and sectioning.
class OpenGLMeshShapeDLSceneNode : public MeshShapeSceneNode {
  public:
    OpenGLMeshShapeDLSceneNode(InputStream& in, ISceneNode* parent);
    OpenGLMeshShapeDLSceneNode(ISceneNode* parent, MeshData data, const BoundingBox& bounds);
    ~OpenGLMeshShapeDLSceneNode() override;

    void Draw(RenderContext& context) override;

    unsigned DisplayList() const { return displayList_; }
    // Vertices the list holds: welded vertices of a textured mesh, positions of a plain one.
    std::uint32_t VertexCount() const { return vertexCount_; }

    // A textured mesh whose welding would need more vertices than 16-bit indices address is
    // recorded as plain triangles instead.
    static constexpr std::uint32_t kMaxWeldedVertices = 65536;

    // A pick pass skips meshes whose box misses the picked pixel (on unless switched off to
    // compare answers).
    static inline bool cullPicks = true;

  private:
    void Compile();
    // True when, with the current matrices, no point of the mesh reaches the clip volume.
    bool OutsideClipVolume() const;

    unsigned displayList_ = 0;
    // Of the positions themselves, not the stored bounds, which a file may get wrong.
    BoundingBox positionBounds_ = EmptyBox();
    std::uint32_t vertexCount_ = 0;
};

class OpenGLMeshShapeDLSceneNodeType final : public ISceneNodeType {
  public:
    std::unique_ptr<ISceneNode> CreateNode(InputStream& in, ISceneNode* parent) const override;
    std::uint32_t GetTypeId() const override { return 8; }
};

} // namespace torsanel
