#include "view3d/gl/SectionViewShapeNode.h"

#include "scene/IGraphicsCalls.h"
#include "scene/RenderContext.h"
#include "view3d/gl/BodyCut.h"
#include "view3d/gl/GlSwitches.h"

#include <GL/gl.h>

namespace torsanel {

SectionViewShapeNode::SectionViewShapeNode(ISceneNode* parent, const BoundingBox& bounds,
                                           const SectionViewState& state)
    : IRenderSceneNode(parent), bounds_(bounds), state_(state) {}

void SectionViewShapeNode::Draw(RenderContext& context) {
    // Drawn late, after every translucent structure (they use layer 0).
    if (shown)
        context.deferred.push_back({this, -1, 0.0f});
}

void SectionViewShapeNode::RenderDeferred(RenderContext& context) {
    // The plane is in world coordinates: load the camera alone, leaving the culled side as it is.
    glLoadMatrixf(ToGLMatrix(context.viewMatrix).data());
    context.LoadName(0);
    const float s = 1.0f / state_.zoom;
    const float a = static_cast<float>(halfHeight) * s;
    const float b = static_cast<float>(halfWidth) * s;
    const SectionPlane& p = state_.plane;
    const Vec3 corners[4] = {p.origin - b * p.u - a * p.v, p.origin + b * p.u - a * p.v,
                             p.origin + b * p.u + a * p.v, p.origin - b * p.u + a * p.v};
    SetSwitch(context, CullFaceOn, false);
    SetSwitch(context, LightingOn, false);
    SetSwitch(context, Texture2DOn, false);
    SetSwitch(context, BlendOn, true);
    SetSwitch(context, VertexProgramOn, false);
    SetSwitch(context, DepthWriteOn, true);
    glEnable(GL_LINE_SMOOTH);
    // In a cut body the marker stays whole. Where the cut face is seen, nothing left lies before the
    // plane: the marker is drawn over everything, its fill only beside the caps, which stay their colour.
    const BodyCut* cut = BodyCut::Current();
    IGraphicsCalls* gl = cut ? context.gl : nullptr;
    if (gl) {
        gl->SetClipPlane(nullptr);
        if (cut->DrawsCaps())
            gl->SetCutStep(CutStep::OutsideCaps);
    }
    glColor4f(0.5f, 0.5f, 1.0f, 0.5f);
    glBegin(GL_QUADS);
    for (const Vec3& c : corners)
        glVertex3f(c.x, c.y, c.z);
    glEnd();
    if (gl && cut->DrawsCaps())
        gl->SetCutStep(CutStep::OverEverything);
    glColor4f(0.5f, 0.5f, 1.0f, 0.8f);
    glBegin(GL_LINE_LOOP);
    for (const Vec3& c : corners)
        glVertex3f(c.x, c.y, c.z);
    glEnd();
    if (gl && cut->DrawsCaps())
        gl->SetCutStep(CutStep::Off);
}

SectionViewShapeNode* FindSectionMarker(ISceneNode& root) {
    // The section view adds it as the root's last child.
    for (std::uint32_t i = root.GetChildCount(); i > 0; --i) {
        if (auto* marker = dynamic_cast<SectionViewShapeNode*>(root.GetChild(i - 1)))
            return marker;
    }
    return nullptr;
}

} // namespace torsanel
