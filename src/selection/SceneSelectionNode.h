#pragma once

#include "selection/ISelectionNode.h"

namespace torsanel {

class RenderSceneNode;

// An entry: one structure as the user names it, bound to the render scene nodes it stands for.
class SceneSelectionNode : public ISelectionNode {
  public:
    explicit SceneSelectionNode(std::string name);

    NodeState GetHighlightState(std::uint32_t generation) override;
    NodeState GetVisibilityState(std::uint32_t generation) override;
    std::string GetName() const override { return name_; }
    void SetHighlighted(bool flag) override;
    void SetVisible(bool flag) override;
    std::uint32_t GetChildCount() const override { return 0; }
    ISelectionNode* GetChild(std::uint32_t) const override { return nullptr; }
    bool HasInfoPage() const override { return !infoPage.empty(); }
    std::string GetInfoPage() const override { return infoPage; }
    BoundingBox GetBoundingBox(RenderContext& context) override;
    void CollectEntries(std::vector<SceneSelectionNode*>& out, const ISceneNode* node) override;

    // Relative to the executable's folder; empty when the entry has no page.
    std::string infoPage;
    // In binding order; may be empty and may hold a node twice.
    std::vector<RenderSceneNode*> sceneNodes;

  private:
    StateMemo highlight_;
    StateMemo visibility_;
    std::string name_;
};

} // namespace torsanel
