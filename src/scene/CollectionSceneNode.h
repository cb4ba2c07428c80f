#pragma once

#include "scene/ISceneNode.h"
#include "scene/ISceneNodeType.h"

namespace torsanel {

// Carries a list of owned members, traversed before its children. Members are not children: they
// are not counted, found by id or bounded, and their parent link is the collection's parent.
class CollectionSceneNode : public ISceneNode {
  public:
    CollectionSceneNode(InputStream& in, ISceneNode* parent);
    explicit CollectionSceneNode(ISceneNode* parent);
    ~CollectionSceneNode() override;

    std::uint32_t GetTypeId() const override { return 4; }
    void Enter(RenderContext& context) override;
    void Draw(RenderContext& context) override;
    void Leave(RenderContext& context) override;
    void Write(OutputStream& out) override;
    void Link(ISceneNode& root) override;

    // Appends a member made without a parent.
    void AddMember(std::unique_ptr<ISceneNode> member);
    const std::vector<std::unique_ptr<ISceneNode>>& Members() const { return members_; }

  private:
    std::vector<std::unique_ptr<ISceneNode>> members_;
};

TORSANEL_SCENE_NODE_TYPE(CollectionSceneNodeType, CollectionSceneNode, 4)

} // namespace torsanel
