#pragma once

#include "scene/ISceneNode.h"
#include "scene/ISceneNodeType.h"

namespace torsanel {

// Lets a reference by id resolve to the first available of several alternatives, so a model can
// offer a vertex-program material with a fallback for drivers without vertex programs.
class ChoiceSceneNode : public ISceneNode {
  public:
    ChoiceSceneNode(InputStream& in, ISceneNode* parent);
    ChoiceSceneNode(ISceneNode* parent, const std::vector<ISceneNode*>& alternatives);

    std::uint32_t GetTypeId() const override { return 5; }
    void Write(OutputStream& out) override;
    // The look-up of the choice's own id answers the chosen alternative, never the choice.
    ISceneNode* FindById(ISceneNode& root, std::uint32_t id) override;
    // Notes the node each alternative names, so that a rewrite after renumbering writes its new id
    // even when nothing refers to the choice; resolving still waits for the first look-up.
    void Link(ISceneNode& root) override;

    // Chains of choices deeper than this are cut, so a resolution can never exhaust the stack.
    static constexpr int kMaxChain = 64;

  private:
    std::vector<NodeRef> alternatives_;
    bool resolved_ = false;
    // Set while the alternatives are resolved; a look-up that comes back here is a cycle and is cut.
    bool resolving_ = false;
};

TORSANEL_SCENE_NODE_TYPE(ChoiceSceneNodeType, ChoiceSceneNode, 5)

} // namespace torsanel
