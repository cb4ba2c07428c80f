#pragma once

#include <memory>
#include <vector>

namespace torsanel {

class ISceneNode;
class ISectionNode;
class RenderContext;
struct SectionPlane;

// Cuts every mesh under node that plane crosses, depth first in the stored order, and appends one
// node per structure with a non-empty cut. Definitions (non-render subtrees) are never cut, and a
// render-kind node that is not a structure (the 3D view's plane marker) is skipped with its subtree.
// Two filters keep the triangle loop away from meshes the plane misses: the world box of the render
// node, then the vertices' sides.
void CollectSections(ISceneNode& node, const SectionPlane& plane, RenderContext& context,
                     std::vector<std::unique_ptr<ISectionNode>>& out);

} // namespace torsanel
