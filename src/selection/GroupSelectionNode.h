#pragma once

#include "selection/ISelectionNode.h"

namespace torsanel {

// A folder: folders and entries mixed, in the order they were placed. The same node may stand in
// several folders.
class GroupSelectionNode : public ISelectionNode {
  public:
    explicit GroupSelectionNode(std::string name);

    NodeState GetHighlightState(std::uint32_t generation) override;
    NodeState GetVisibilityState(std::uint32_t generation) override;
    std::string GetName() const override { return name_; }
    // The name itself, for look-ups that must not copy it.
    const std::string& Name() const { return name_; }
    void SetHighlighted(bool flag) override;
    void SetVisible(bool flag) override;
    std::uint32_t GetChildCount() const override { return static_cast<std::uint32_t>(children.size()); }
    ISelectionNode* GetChild(std::uint32_t index) const override;
    bool HasInfoPage() const override { return false; }
    std::string GetInfoPage() const override { return {}; }
    BoundingBox GetBoundingBox(RenderContext& context) override;
    void CollectEntries(std::vector<SceneSelectionNode*>& out, const ISceneNode* node) override;

    // Not owned: the root owns every node it made.
    std::vector<ISelectionNode*> children;

  private:
    StateMemo highlight_;
    StateMemo visibility_;
    std::string name_;
};

} // namespace torsanel
