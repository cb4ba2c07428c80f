#pragma once

#include "section/ISectionNode.h"

#include <cstddef>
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
    // Draws every visible node, projected into plane: first the fills, the largest region first so
    // that smaller ones (an organ in the body, a vessel in an organ) lie on top of it; then every
    // outline over all the fills, in list order, the selection's last so that nothing covers it.
    void DrawAll(IDrawTarget& target, const SectionPlane& plane) const;
    void ClearNodes() {
        nodes_.clear();
        fillOrder_.clear();
    }

    const std::vector<std::unique_ptr<ISectionNode>>& Nodes() const { return nodes_; }
    // How many of the nodes are shown.
    std::size_t VisibleCount() const;

  private:
    std::vector<std::unique_ptr<ISectionNode>> nodes_;
    // Indices into nodes_, largest fill area first (ties in list order).
    std::vector<std::size_t> fillOrder_;
};

} // namespace torsanel
