#pragma once

#include "scene/ISceneNode.h"
#include "scene/ISceneNodeType.h"

namespace torsanel {

// The top of a model: receives the camera of a traversal and runs its deferred pass.
class RootSceneNode : public ISceneNode {
  public:
    // The root never has a parent, whatever parent its record is read under.
    RootSceneNode(InputStream& in, ISceneNode* ignoredParent);
    RootSceneNode();

    std::uint32_t GetTypeId() const override { return 1; }
    Matrix34 GetLocalTransform(RenderContext& context) override;
    Matrix34 GetWorldTransform(RenderContext& context) override;
    void Draw(RenderContext& context) override;
    void Leave(RenderContext& context) override;
    // Numbers the tree in post-order first, so written files keep ids above their subtrees'.
    void Write(OutputStream& out) override;

  private:
    // The view matrix while the root is drawn, the identity otherwise.
    Matrix34 matrix_;
};

TORSANEL_SCENE_NODE_TYPE(RootSceneNodeType, RootSceneNode, 1)

} // namespace torsanel
