#pragma once

#include <vector>

namespace torsanel {

class RenderNodeList;
class RenderSceneNode;

// What a snapshot keeps of one render node. Every per-node display state that undo must bring back
// joins this record, with its read and write in Of and ApplyTo.
struct RenderNodeState {
    bool visible = true;
    bool seeThrough = false;

    static RenderNodeState Of(const RenderSceneNode& node);
    void ApplyTo(RenderSceneNode& node) const;
    friend bool operator==(const RenderNodeState&, const RenderNodeState&) = default;
};

// The display state of every node of a RenderNodeList at one moment. One user action becomes one undo
// step by capturing before and after it and keeping the pair only when they differ; undo restores
// before, redo after. A snapshot refers to its list, which must outlive it.
class VisibilitySnapshot {
  public:
    // Refers to no list: restores nothing and equals only another such snapshot.
    VisibilitySnapshot() = default;

    static VisibilitySnapshot Capture(const RenderNodeList& nodes);
    // Writes every recorded state back to its node.
    void Restore() const;

    // Equal when taken of the same list with the same states.
    friend bool operator==(const VisibilitySnapshot& a, const VisibilitySnapshot& b);
    // The nodes whose state differs from other's, in list order; every node of this snapshot's list
    // when other was taken of another list. Cheap: one pass over two arrays, no allocation when equal.
    std::vector<RenderSceneNode*> ChangedNodes(const VisibilitySnapshot& other) const;
    // Whether both show the same nodes, whatever else differs (see-through).
    bool ShowsTheSameAs(const VisibilitySnapshot& other) const;

    const std::vector<RenderNodeState>& States() const { return states_; }

  private:
    const RenderNodeList* nodes_ = nullptr;
    std::vector<RenderNodeState> states_;
};

} // namespace torsanel
