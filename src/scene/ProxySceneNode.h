#pragma once

#include "scene/ISceneNode.h"
#include "scene/ISceneNodeType.h"

namespace torsanel {

// Stands in for another node named by id: entering, drawing and leaving the proxy do so on its
// target, which asks its own ancestors for its world transform.
class ProxySceneNode : public ISceneNode {
  public:
    ProxySceneNode(InputStream& in, ISceneNode* parent);
    ProxySceneNode(ISceneNode* parent, ISceneNode* target);

    std::string Describe() const override;
    std::uint32_t GetTypeId() const override { return 3; }
    void Enter(RenderContext& context) override;
    void Draw(RenderContext& context) override;
    void Leave(RenderContext& context) override;
    void Write(OutputStream& out) override;
    void Link(ISceneNode& root) override;

    ISceneNode* GetTarget() const { return target_.node; }
    // Drops the target; used when following it would never end.
    void CutTarget() { target_.node = nullptr; }

  private:
    NodeRef target_;
};

TORSANEL_SCENE_NODE_TYPE(ProxySceneNodeType, ProxySceneNode, 3)

} // namespace torsanel
