#pragma once

#include <cstdint>
#include <unordered_map>

namespace torsanel {

class ISceneNode;
class RenderSceneNode;

// Maps the pick names of every render node of a graph (definitions and collection members included)
// back to the nodes, so a pick's answer becomes a structure.
class PickNameIndex {
  public:
    explicit PickNameIndex(ISceneNode& root);
    // The node with that name, or null (always null for 0).
    RenderSceneNode* Find(std::uint32_t name) const;

  private:
    std::unordered_map<std::uint32_t, RenderSceneNode*> nodes_;
};

} // namespace torsanel
