/*
 * Walks the scene tree depth first, skipping non-render subtrees. It cuts each render node whose
 * world bounding box lies on both sides of the plane and whose shape is a mesh. Each cut becomes a
 * MeshSectionNode, kept only if it produced segments.
 */
#include "section/CollectSections.h"

#include "scene/MeshShapeSceneNode.h"
#include "scene/RenderSceneNode.h"
#include "section/MeshSectionNode.h"
#include "section/PlaneGeometry.h"

#include <cmath>

namespace torsanel {

namespace {

// True when the box has corners on both sides of the plane (by sign bit).
bool Straddles(const BoundingBox& box, const SectionPlane& plane) {
    bool negative = false;
    bool positive = false;
    for (int i = 0; i < 8; ++i) {
        // signbit puts a corner at exactly +0 distance on the positive side. So a box that only
        // touches the plane from the positive side is not cut.
        if (std::signbit(SignedDistance(plane, BoxCorner(box, i))))
            negative = true;
        else
            positive = true;
    }
    return negative && positive;
}

void CutRenderNode(RenderSceneNode& render, const SectionPlane& plane, RenderContext& context,
                   std::vector<std::unique_ptr<ISectionNode>>& out) {
    const BoundingBox local = render.GetLocalBounds(context);
    if (IsEmpty(local))
        return;
    // The local box is moved into world coordinates before the plane test, so the plane is taken
    // in world coordinates.
    const BoundingBox world = TransformBox(local, render.GetWorldTransform(context));
    if (!Straddles(world, plane))
        return;
    // Render nodes whose shape is not a mesh produce no section, but their children are still
    // visited.
    const auto* mesh = dynamic_cast<const MeshShapeSceneNode*>(render.GetShape());
    if (!mesh)
        return;
    auto section = std::make_unique<MeshSectionNode>(render, *mesh, plane, context);
    if (section->HasSegments())
        out.push_back(std::move(section));
}

} // namespace

void CollectSections(ISceneNode& node, const SectionPlane& plane, RenderContext& context,
                     std::vector<std::unique_ptr<ISectionNode>>& out) {
    const SceneNodeKind kind = node.GetKind();
    if (kind == SceneNodeKind::NonRender)
        return;
    if (kind == SceneNodeKind::Render) {
        auto* render = dynamic_cast<RenderSceneNode*>(&node);
        // Returning here skips this node's whole subtree, not just the node.
        if (!render)
            return;
        CutRenderNode(*render, plane, context, out);
    }
    const std::uint32_t count = node.GetChildCount();
    for (std::uint32_t i = 0; i < count; ++i)
        CollectSections(*node.GetChild(i), plane, context, out);
}

} // namespace torsanel
