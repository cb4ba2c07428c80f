#include "section/MeshSectionNode.h"

#include "scene/IMaterialSceneNode.h"
#include "scene/MeshShapeSceneNode.h"
#include "scene/RenderSceneNode.h"
#include "section/PixelLoops.h"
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
    outline_ = JoinSegments(segments_);
    fillArea_ = LargestLoopArea(outline_, plane);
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

IDrawTarget::Colour MeshSectionNode::Colour() const {
    const IMaterialSceneNode* material = renderNode_.GetMaterial();
    return material ? material->GetColor() : IDrawTarget::Colour{0, 0, 0};
}

void MeshSectionNode::DrawSection(IDrawTarget& target, const SectionPlane& plane) const {
    target.SetColour(IsHighlighted(), Colour());
    target.BeginNode(&renderNode_);
    for (std::size_t k = 0; k + 1 < segments_.size(); k += 2)
        target.DrawLine(ToPlane(plane, segments_[k]), ToPlane(plane, segments_[k + 1]));
}

void MeshSectionNode::FillSection(IDrawTarget& target, const SectionPlane& plane) const {
    if (fillArea_ <= 0.0)
        return;
    // Kept between calls: a paint fills hundreds of structures.
    static thread_local PixelLoops loops;
    loops.Clear();
    for (const SectionOutline::Run& run : outline_.runs) {
        if (!run.closed)
            continue;
        const std::size_t first = loops.points.size();
        for (std::uint32_t i = 0; i < run.count; ++i) {
            const PixelPoint p = target.ToPixel(ToPlane(plane, outline_.points[run.first + i]));
            // Points that land on the same pixel add nothing but work for the painter.
            if (loops.points.size() == first || !(loops.points.back() == p))
                loops.points.push_back(p);
        }
        while (loops.points.size() > first + 1 && loops.points.back() == loops.points[first])
            loops.points.pop_back();
        const std::size_t size = loops.points.size() - first;
        if (size < 3) {
            loops.points.resize(first); // no area at this zoom
            continue;
        }
        loops.sizes.push_back(static_cast<std::uint32_t>(size));
    }
    if (loops.sizes.empty())
        return;
    target.SetFillColour(IsHighlighted(), Colour());
    target.BeginNode(&renderNode_);
    target.FillPixelLoops(loops);
}

} // namespace torsanel
