#pragma once

#include "section/IDrawTarget.h"
#include "section/ISectionNode.h"
#include "section/SectionOutline.h"

#include "scene/math/Vec3.h"

#include <vector>

namespace torsanel {

class MeshShapeSceneNode;
class RenderContext;
class RenderSceneNode;

// The cut of one mesh by a plane, as line segments in world coordinates: points 2k and 2k + 1 are the
// ends of segment k, one segment per crossing triangle. A segment runs from where its triangle passes
// to the positive side to where it passes back, so a consistently wound closed surface gives closed
// loops running head to tail; then the orientation pass turns each segment to run head to tail with
// the first later segment it touches, which mends what mixed winding left. The segments are also
// joined into loops, which are filled, and open chains, which are only drawn. Reads its render node's
// flags and colour at every draw and never touches its scene nodes when deleted, so it may outlive
// the scene.
class MeshSectionNode : public ISectionNode {
  public:
    // Cuts mesh, placed by renderNode's world transform (taken with context), by plane.
    MeshSectionNode(RenderSceneNode& renderNode, const MeshShapeSceneNode& mesh, const SectionPlane& plane,
                    RenderContext& context);

    bool IsVisible() const override;
    bool IsHighlighted() const override;
    void DrawSection(IDrawTarget& target, const SectionPlane& plane) const override;
    void FillSection(IDrawTarget& target, const SectionPlane& plane) const override;
    double FillArea() const override { return fillArea_; }

    bool HasSegments() const { return !segments_.empty(); }
    const std::vector<Vec3>& Segments() const { return segments_; }
    const SectionOutline& Outline() const { return outline_; }
    const RenderSceneNode& RenderNode() const { return renderNode_; }
    const MeshShapeSceneNode& Mesh() const { return mesh_; }

  private:
    // The colour of the render node's material; black without one.
    IDrawTarget::Colour Colour() const;
    void Cut(RenderSceneNode& renderNode, const SectionPlane& plane, RenderContext& context);
    void Orient();

    const MeshShapeSceneNode& mesh_;
    const RenderSceneNode& renderNode_;
    std::vector<Vec3> segments_;
    SectionOutline outline_;
    double fillArea_ = 0.0;
};

} // namespace torsanel
