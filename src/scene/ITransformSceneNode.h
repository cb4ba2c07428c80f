#pragma once

#include "scene/ISceneNode.h"

namespace torsanel {

// A node that places its subtree with a transform relative to its parent.
class ITransformSceneNode : public ISceneNode {
  public:
    SceneNodeKind GetKind() const override { return SceneNodeKind::Transform; }
    // The parent's world transform composed with GetTransform, computed once per context.
    Matrix34 GetWorldTransform(RenderContext& context) override;
    // The union of the subtree's bounds, carried into the parent's frame.
    BoundingBox GetBounds(RenderContext& context) override;
    bool IsNotTransformNode() const override { return false; }
    virtual Matrix34 GetTransform(RenderContext& context) = 0;

  protected:
    using ISceneNode::ISceneNode;

  private:
    std::uint32_t cacheStamp_ = 0;
    Matrix34 cachedWorld_;
};

} // namespace torsanel
