/*
 * Keeps the labels pinned to structures and decides where each label's dot goes. A dot sits at the
 * clicked point when there is one. Otherwise it sits at the surface point nearest the structure's
 * box centre, found by testing every triangle of each reached mesh in model coordinates. Labels
 * round-trip through view files by name: LabelNames writes them in the order they were made, and
 * SetLabelNames resolves them and anchors them afresh.
 */
#include "commands/StructureLabels.h"

#include "commands/ReachedRenderNodes.h"
#include "commands/StructureNames.h"
#include "scene/MeshShapeSceneNode.h"
#include "scene/RenderContext.h"
#include "viewfile/ViewFileName.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace torsanel {

namespace {

// Kept squared because only comparisons use it, so no square root is needed.
float DistanceSquared(Vec3 a, Vec3 b) {
    const Vec3 d = a - b;
    return Dot(d, d);
}

// The point of triangle abc nearest p (Ericson, Real-Time Collision Detection, 5.1.5).
Vec3 ClosestPointOnTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c) {
    const Vec3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = Dot(ab, ap), d2 = Dot(ac, ap);
    // p lies in the vertex region of a. For example, with a=(0,0,0), b=(1,0,0), c=(0,1,0) and
    // p=(-1,-1,5), d1 = -1 and d2 = -1, so a is returned.
    if (d1 <= 0.0f && d2 <= 0.0f)
        return a;
    const Vec3 bp = p - b;
    const float d3 = Dot(ab, bp), d4 = Dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3)
        return b;
    // vc is a signed area-like term. With vc <= 0, d1 >= 0 and d3 <= 0, p projects onto edge ab
    // between its ends.
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f)
        return a + ab * (d1 / (d1 - d3));
    const Vec3 cp = p - c;
    const float d5 = Dot(ab, cp), d6 = Dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6)
        return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f)
        return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // p projects inside the face. vb and vc, divided by va + vb + vc, are the weights of b and c.
    const float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

// Whether q, at squared distance d, beats the best so far: nearer, or as near and further toward the
// body's front (-y in the model frame), so that ties (a box's faces) put the dot where people look.
bool Better(float d, Vec3 q, float bestDistance, const std::optional<Vec3>& best) {
    // The first candidate always wins, whatever its distance.
    if (!best)
        return true;
    // The tie margin is relative to the best distance. With bestDistance 4, any d within 0.0004 of
    // it counts as equally near.
    const float tie = 1e-4f * bestDistance;
    if (d < bestDistance - tie)
        return true;
    return d <= bestDistance + tie && q.y < best->y;
}

} // namespace

void StructureLabels::Add(ISelectionNode* node, Vec3 anchor) {
    // Keeps at most one label per structure. A repeat moves the dot but keeps the label's place in
    // the order.
    for (StructureLabel& label : labels_) {
        if (label.structure == node) {
            label.anchor = anchor;
            return;
        }
    }
    labels_.push_back({node, anchor});
}

void StructureLabels::Remove(const ISelectionNode* node) {
    std::erase_if(labels_, [node](const StructureLabel& label) { return label.structure == node; });
}

bool StructureLabels::Contains(const ISelectionNode* node) const {
    return std::any_of(labels_.begin(), labels_.end(),
                       [node](const StructureLabel& label) { return label.structure == node; });
}

void AddLabels(StructureLabels& labels, std::span<ISelectionNode* const> targets, RenderContext& query,
               const ISelectionNode* clicked, std::optional<Vec3> clickedPoint) {
    for (ISelectionNode* target : targets) {
        // The clicked point is used only when the clicked node is among the targets and a point
        // was given. Otherwise the node is anchored like any other target.
        if (target == clicked && clickedPoint) {
            labels.Add(target, *clickedPoint);
        } else if (const std::optional<Vec3> anchor = LabelAnchor(*target, query)) {
            labels.Add(target, *anchor);
        }
    }
}

std::optional<Vec3> LabelAnchor(ISelectionNode& node, RenderContext& query) {
    const BoundingBox box = node.GetBoundingBox(query);
    if (IsEmpty(box))
        return std::nullopt;
    const Vec3 centre = (box.min + box.max) * 0.5f;
    bool anyShown = false;
    // This first pass only learns whether any reached render node is visible. If none is, the
    // search below takes hidden ones too, so a wholly hidden structure still gets a dot on its
    // surface.
    ForEachReachedRenderNode(node,
                             [&anyShown](RenderSceneNode& render) { anyShown = anyShown || render.visible; });
    std::optional<Vec3> best;
    float bestDistance = std::numeric_limits<float>::infinity();
    ForEachReachedRenderNode(node, [&](RenderSceneNode& render) {
        if (anyShown && !render.visible)
            return;
        // Only mesh shapes have triangles to test. A structure with no mesh leaves best empty and
        // falls back to the box centre.
        const auto* mesh = dynamic_cast<const MeshShapeSceneNode*>(render.GetShape());
        if (!mesh)
            return;
        const Matrix34 world = render.GetWorldTransform(query);
        const MeshData& data = mesh->Data();
        // Vertices are transformed once per render node, not once per triangle that uses them.
        std::vector<Vec3> placed(data.positions.size());
        for (std::size_t i = 0; i < placed.size(); ++i)
            placed[i] = TransformPoint(world, data.positions[i]);
        for (const Triangle& t : data.triangles) {
            // Triangles whose indices run past the vertex list are passed over.
            if (t.a >= placed.size() || t.b >= placed.size() || t.c >= placed.size())
                continue;
            const Vec3 q = ClosestPointOnTriangle(centre, placed[t.a], placed[t.b], placed[t.c]);
            const float d = DistanceSquared(q, centre);
            if (Better(d, q, bestDistance, best)) {
                bestDistance = d;
                best = q;
            }
        }
    });
    // When no triangle was tested, the box centre is the anchor.
    return best ? best : std::optional<Vec3>(centre);
}

bool IsLabelShown(ISelectionNode& node) {
    bool shown = false;
    // One visible reached render node is enough to show the label.
    ForEachReachedRenderNode(node, [&shown](RenderSceneNode& render) { shown = shown || render.visible; });
    return shown;
}

std::vector<std::string> LabelNames(const StructureLabels& labels) {
    std::vector<std::string> names;
    for (const StructureLabel& label : labels.Labels())
        names.push_back(ViewFileName(label.structure->GetName()));
    return names;
}

int SetLabelNames(StructureLabels& labels, const RootSelectionNode& root,
                  const std::vector<std::string>& names, RenderContext& query) {
    // false means labels name entries only, never folders.
    const ResolvedNames named = ResolveNames(root, names, false);
    // Cleared first so that the result holds exactly the named entries. A name shared by several
    // entries labels each of them, and names the model lacks are only counted.
    labels.Clear();
    AddLabels(labels, named.nodes, query);
    return static_cast<int>(named.unknown.size());
}

} // namespace torsanel
