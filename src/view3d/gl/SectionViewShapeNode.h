#pragma once

#include "scene/IDeferredRenderNode.h"
#include "scene/IRenderSceneNode.h"
#include "scene/math/SectionViewState.h"

namespace torsanel {

// Shows in the 3D view the part of the cutting plane that the section view shows: a translucent
// light-blue rectangle with a stronger outline, drawn after all translucent structures. It is not a
// structure: it has no visible flag and picks as nothing.
class SectionViewShapeNode : public IRenderSceneNode, public IDeferredRenderNode {
  public:
    // Appended to parent's children; the state belongs to the section view, which outlives the
    // scene, and its plane and zoom are read at every draw.
    SectionViewShapeNode(ISceneNode* parent, const BoundingBox& bounds, const SectionViewState& state);

    std::uint32_t GetTypeId() const override { return 0; }
    BoundingBox GetLocalBounds(RenderContext&) override { return bounds_; }
    void Draw(RenderContext& context) override;
    void RenderDeferred(RenderContext& context) override;

    // Half the section view's client size in pixels.
    int halfWidth = 0;
    int halfHeight = 0;
    bool shown = true;
    const SectionViewState& State() const { return state_; }

  private:
    BoundingBox bounds_;
    const SectionViewState& state_;
};

// The marker among root's children, or null.
SectionViewShapeNode* FindSectionMarker(ISceneNode& root);

} // namespace torsanel
