#pragma once

#include "scene/ISceneNode.h"
#include "scene/ISceneNodeType.h"

namespace torsanel {

// Holds definitions (meshes, materials, proxy targets) that are drawn only through references:
// never drawn itself, adds nothing to bounds, but is linked and searched by id.
class NonRenderSceneNode : public ISceneNode {
  public:
    NonRenderSceneNode(InputStream& in, ISceneNode* parent) : ISceneNode(in, parent) {}
    explicit NonRenderSceneNode(ISceneNode* parent) : ISceneNode(parent) {}

    SceneNodeKind GetKind() const override { return SceneNodeKind::NonRender; }
    std::uint32_t GetTypeId() const override { return 2; }
    BoundingBox GetBounds(RenderContext&) override { return EmptyBox(); }
    void Draw(RenderContext&) override {}
};

TORSANEL_SCENE_NODE_TYPE(NonRenderSceneNodeType, NonRenderSceneNode, 2)

} // namespace torsanel
