#include "section/MeshSectionNode.h"

#include "scene/IMaterialSceneNode.h"
#include "scene/MeshShapeSceneNode.h"
#include "scene/RenderSceneNode.h"
#include "section/PlaneGeometry.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

namespace torsanel {

namespace {

// Per-vertex scratch of the cut, kept between meshes so that a rebuild does not allocate and fill
// fresh memory for every mesh.
struct CutScratch {
    std::vector<Vec3> world;
    std::vector<float> distance;
};

CutScratch& Scratch() {
    static thread_local CutScratch scratch;
    return scratch;
}

// The point where the edge between a and b crosses the plane. pos is the end on the positive side
// (sign bit clear) whichever way the triangle lists the edge, so both triangles of a shared edge get
// the same bits. +0 against -0 has no crossing point: it is the positive end.
Vec3 Crossing(Vec3 wa, float da, Vec3 wb, float db) {
    const bool aPositive = !std::signbit(da);
    const Vec3 wPos = aPositive ? wa : wb;
    const Vec3 wNeg = aPositive ? wb : wa;
    const float dPos = std::fabs(aPositive ? da : db);
    const float dNeg = std::fabs(aPositive ? db : da);
    const float sum = dNeg + dPos;
    if (sum == 0.0f)
        return wPos;
    const float t = dPos / sum;
    const float k = 1.0f - t;
    return {k * wPos.x + t * wNeg.x, k * wPos.y + t * wNeg.y, k * wPos.z + t * wNeg.z};
}

} // namespace

MeshSectionNode::MeshSectionNode(RenderSceneNode& renderNode, const MeshShapeSceneNode& mesh,
                                 const SectionPlane& plane, RenderContext& context)
    : mesh_(mesh), renderNode_(renderNode) {
    Cut(renderNode, plane, context);
    Orient();
}

void MeshSectionNode::Cut(RenderSceneNode& renderNode, const SectionPlane& plane, RenderContext& context) {
    const MeshData& data = mesh_.Data();
    const std::size_t n = data.positions.size();
    const Matrix34 m = renderNode.GetWorldTransform(context);
    CutScratch& scratch = Scratch();
    scratch.world.resize(n);
    scratch.distance.resize(n);
    Vec3* world = scratch.world.data();
    float* distance = scratch.distance.data();

    // The OR of all sign patterns and of all their complements: both carry the sign bit only when
    // vertices lie on both sides.
    std::uint32_t anySet = 0;
    std::uint32_t anyClear = 0;
    for (std::size_t i = 0; i < n; ++i) {
        world[i] = TransformPoint(m, data.positions[i]);
        distance[i] = SignedDistance(plane, world[i]);
        const auto bits = std::bit_cast<std::uint32_t>(distance[i]);
        anySet |= bits;
        anyClear |= ~bits;
    }
    if (((anySet & anyClear) & 0x80000000u) == 0)
        return;

    for (const Triangle& tri : data.triangles) {
        const std::uint16_t index[3] = {tri.a, tri.b, tri.c};
        // The mesh reader rejects such indices; a mesh made otherwise skips the triangle.
        if (index[0] >= n || index[1] >= n || index[2] >= n)
            continue;
        // Going round the triangle, the sides change twice: once from negative to positive, where
        // the segment starts, once back, where it ends. Both triangles of a shared edge pass it in
        // opposite directions, so on a consistently wound surface the segments already run head to
        // tail all round each loop.
        Vec3 start, end;
        bool crosses = false;
        for (int e = 0; e < 3; ++e) {
            const std::uint16_t a = index[e];
            const std::uint16_t b = index[(e + 1) % 3];
            if (std::signbit(distance[a]) == std::signbit(distance[b]))
                continue;
            (std::signbit(distance[a]) ? start : end) =
                Crossing(world[a], distance[a], world[b], distance[b]);
            crosses = true;
        }
        if (crosses) {
            segments_.push_back(start);
            segments_.push_back(end);
        }
    }
}

void MeshSectionNode::Orient() {
    const std::size_t count = segments_.size() / 2;
    for (std::size_t i = 0; i < count; ++i) {
        const Vec3 start = segments_[2 * i];
        const Vec3 end = segments_[2 * i + 1];
        for (std::size_t j = i + 1; j < count; ++j) {
            Vec3& otherStart = segments_[2 * j];
            Vec3& otherEnd = segments_[2 * j + 1];
            if (start == otherStart) {
                std::swap(otherStart, otherEnd);
                break;
            }
            if (start == otherEnd || end == otherStart)
                break;
            if (end == otherEnd) {
                std::swap(otherStart, otherEnd);
                break;
            }
        }
    }
}

bool MeshSectionNode::IsVisible() const {
    return renderNode_.visible;
}

bool MeshSectionNode::IsHighlighted() const {
    return renderNode_.IsHighlighted();
}

void MeshSectionNode::DrawSection(IDrawTarget& target, const SectionPlane& plane) const {
    const IMaterialSceneNode* material = renderNode_.GetMaterial();
    target.SetColour(IsHighlighted(), material ? material->GetColor() : IDrawTarget::Colour{0, 0, 0});
    target.BeginNode(&renderNode_);
    for (std::size_t k = 0; k + 1 < segments_.size(); k += 2)
        target.DrawLine(ToPlane(plane, segments_[k]), ToPlane(plane, segments_[k + 1]));
}

} // namespace torsanel
