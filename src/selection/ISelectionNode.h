#pragma once

#include "scene/math/BoundingBox.h"
#include "selection/NodeState.h"

#include <cstdint>
#include <string>
#include <vector>

namespace torsanel {

class ISceneNode;
class RenderContext;
class SceneSelectionNode;

// A node of the selection tree: a folder or an entry. It keeps no visibility of its own; commands go
// down to the render scene nodes' flags and states are computed back up from them.
class ISelectionNode {
  public:
    virtual ~ISelectionNode() = default;
    ISelectionNode(const ISelectionNode&) = delete;
    ISelectionNode& operator=(const ISelectionNode&) = delete;

    // Callers that change flags pass a generation not used before; the same generation answers the
    // state remembered from the last query, so a refresh of the whole tree visits each node once.
    virtual NodeState GetHighlightState(std::uint32_t generation) = 0;
    virtual NodeState GetVisibilityState(std::uint32_t generation) = 0;
    virtual std::string GetName() const = 0;
    virtual void SetHighlighted(bool flag) = 0;
    virtual void SetVisible(bool flag) = 0;
    virtual std::uint32_t GetChildCount() const = 0;
    // Null when index is not below GetChildCount.
    virtual ISelectionNode* GetChild(std::uint32_t index) const = 0;
    virtual bool HasInfoPage() const = 0;
    virtual std::string GetInfoPage() const = 0;
    // In the frame of the context's view matrix; empty when no bound node has bounds.
    virtual BoundingBox GetBoundingBox(RenderContext& context) = 0;
    // Appends, depth first, every entry below or at this node that is bound to node.
    virtual void CollectEntries(std::vector<SceneSelectionNode*>& out, const ISceneNode* node) = 0;

  protected:
    ISelectionNode() = default;
};

} // namespace torsanel
