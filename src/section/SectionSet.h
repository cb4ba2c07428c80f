#pragma once

#include "section/ISectionNode.h"

#include <memory>
#include <vector>

namespace torsanel {

class IDrawTarget;
class ISceneNode;
struct SectionPlane;

// The cut of the whole model by one plane: one node per structure the plane crosses, in traversal
// order. Computed once per plane position; panning, zooming, hiding and highlighting only redraw it.
// The plane itself belongs to the section view's state, which the 3D view's marker reads too.
class SectionSet {
  public:
    // Drops the old cut and cuts every qualifying mesh under root by plane.
    void Rebuild(ISceneNode* root, const SectionPlane& plane);
    // Draws every visible node in order, projected into plane.
    void DrawAll(IDrawTarget& target, const SectionPlane& plane) const;
    void ClearNodes() { nodes_.clear(); }

    const std::vector<std::unique_ptr<ISectionNode>>& Nodes() const { return nodes_; }

  private:
    std::vector<std::unique_ptr<ISectionNode>> nodes_;
};

} // namespace torsanel
