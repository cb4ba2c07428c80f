#include "view3d/gl/BodyCut.h"

#include "scene/IGraphicsCalls.h"
#include "scene/MeshData.h"
#include "scene/RenderContext.h"
#include "scene/RenderSceneNode.h"
#include "scene/math/RayTriangle.h"
#include "view3d/gl/DrawPacer.h"
#include "view3d/gl/GlSwitches.h"
#include "view3d/gl/OpenGLMeshShapeDLSceneNode.h"
#include "view3d/gl/SceneLight.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

namespace torsanel {

namespace {

thread_local BodyCut* t_current = nullptr;

// How the renderer's one light lights OpenGL's default material on a flat face with the given
// eye-space normal: the factor a structure's texture is multiplied by there.
float LitShade(Vec3 normal) {
    using namespace scene_light;
    const Vec3 light = Normalize(kDirection);
    return kGlobalAmbient * kMaterialAmbient + kAmbient * kMaterialAmbient +
           kMaterialDiffuse * kDiffuse * std::max(0.0f, Dot(normal, light));
}

// Whether p lies inside the closed mesh: a ray from p crosses its surface an odd number of times.
bool InsideMesh(const MeshData& mesh, Vec3 p) {
    // Not along an axis, so that the ray rarely meets an edge of the axis-aligned meshes models have.
    const Vec3 ray = Normalize(Vec3{0.2113249f, 0.5773503f, 0.7886751f});
    int crossings = 0;
    for (const Triangle& t : mesh.triangles) {
        const std::optional<double> hit =
            RayTriangleHit(p, ray, mesh.positions[t.a], mesh.positions[t.b], mesh.positions[t.c]);
        if (hit && *hit > 0.0)
            ++crossings;
    }
    return crossings % 2 == 1;
}

} // namespace

CutPlane CutPlaneFor(const SectionPlane& plane) {
    return {plane.origin, Normalize(Cross(plane.u, plane.v))};
}

BodyCut* BodyCut::Current() {
    return t_current;
}

void BodyCut::Begin(RenderContext& context, const CutPlane& plane, bool stencil) {
    active_ = true;
    caps_.clear();
    normal_ = Normalize(TransformVector(context.viewMatrix, plane.normal));
    offset_ = Dot(normal_, TransformPoint(context.viewMatrix, plane.point));
    clipPlane_ = {-normal_.x, -normal_.y, -normal_.z, offset_};
    const Vec3 helper = std::fabs(normal_.x) < 0.9f ? Vec3{1.0f, 0.0f, 0.0f} : Vec3{0.0f, 1.0f, 0.0f};
    across_ = Normalize(Cross(helper, normal_));
    up_ = Cross(normal_, across_);
    // The eye, at the origin, lies 0 - offset along the normal.
    eyeSeesCut_ = offset_ < 0.0f;
    drawsCaps_ = eyeSeesCut_ && stencil && context.mode == ModeDraw && context.gl;
    t_current = this;
    if (context.gl)
        context.gl->SetClipPlane(&clipPlane_);
    if (drawsCaps_) {
        context.gl->ClearStencil();
        context.deferred.push_back({this, kCapLayer, 0.0f});
    }
}

void BodyCut::End(RenderContext& context) {
    if (!active_)
        return;
    if (context.gl) {
        context.gl->SetClipPlane(nullptr);
        if (drawsCaps_)
            context.gl->SetCutStep(CutStep::Off);
    }
    active_ = false;
    t_current = nullptr;
}

void BodyCut::LightBothSides(const RenderContext& context, bool on) {
    if (context.mode != ModeDraw)
        return;
    // Two-sided lighting tells the sides apart by their winding on the screen, which a mirroring
    // transform reverses (the renderer then culls front faces instead).
    const bool mirrored = (context.glState & CullBack) == 0;
    glFrontFace(on && mirrored ? GL_CW : GL_CCW);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, on ? GL_TRUE : GL_FALSE);
}

BodyCut::Side BodyCut::SideOf(const Matrix34& model, const BoundingBox& box) const {
    if (IsEmpty(box))
        return Side::Kept;
    const Vec3 half = (box.max - box.min) * 0.5f;
    const Vec3 centre = TransformPoint(model, box.min + half);
    // How far the box reaches along the normal from its centre.
    const float reach = std::fabs(Dot(normal_, model.xAxis)) * half.x +
                        std::fabs(Dot(normal_, model.yAxis)) * half.y +
                        std::fabs(Dot(normal_, model.zAxis)) * half.z;
    const float distance = Dot(normal_, centre) - offset_;
    if (distance - reach > 0.0f)
        return Side::Removed;
    if (distance + reach <= 0.0f)
        return Side::Kept;
    return Side::Cut;
}

void BodyCut::NoteSolid(RenderContext& context, const RenderSceneNode& node, ISceneNode& shape,
                        IMaterialSceneNode::Color colour) {
    if (!active_ || !eyeSeesCut_)
        return;
    if (context.mode == ModeDraw) {
        // See-through drawing writes no depth; it gets no cap.
        if (!drawsCaps_ || context.deferredPass || !(context.glState & DepthWriteOn) ||
            (context.glState & BlendOn))
            return;
    }
    const auto* mesh = dynamic_cast<const OpenGLMeshShapeDLSceneNode*>(&shape);
    if (!mesh || !mesh->IsClosed() || !mesh->Compiled())
        return;
    // The crossings are counted on what the frame draws of the mesh: while the picture moves, a
    // simplified form (whose surface may have small holes: a cap may then miss or stray by a pixel
    // here and there until the still frame), or nothing when the mesh is too small to draw.
    const unsigned list =
        context.mode == ModeDraw ? mesh->ChooseList(context) : OpenGLMeshShapeDLSceneNode::kFullDetail;
    if (list == 0)
        return;
    const Matrix34& model = context.modelMatrix;
    const BoundingBox& box = mesh->PositionBounds();
    if (SideOf(model, box) != Side::Cut)
        return;
    Cap cap{};
    cap.mesh = mesh;
    cap.list = list;
    cap.model = model;
    cap.low[0] = cap.low[1] = INFINITY;
    cap.high[0] = cap.high[1] = -INFINITY;
    const Vec3 origin = Origin();
    for (int i = 0; i < 8; ++i) {
        const Vec3 d = TransformPoint(model, BoxCorner(box, i)) - origin;
        const float along[2] = {Dot(d, across_), Dot(d, up_)};
        for (int k = 0; k < 2; ++k) {
            cap.low[k] = std::min(cap.low[k], along[k]);
            cap.high[k] = std::max(cap.high[k], along[k]);
        }
    }
    // A little room, so that rounding never leaves a pixel of the cut outside the quad.
    for (int k = 0; k < 2; ++k) {
        const float room = 0.01f * (cap.high[k] - cap.low[k]) + 1e-3f;
        cap.low[k] -= room;
        cap.high[k] += room;
    }
    // Lit as a flat face turned to the eye's side, as the structure's own faces are.
    const float shade = LitShade(normal_);
    for (int k = 0; k < 3; ++k)
        cap.colour[static_cast<std::size_t>(k)] =
            std::min(1.0f, colour[static_cast<std::size_t>(k)] / 255.0f * shade);
    if (node.IsHighlighted()) {
        // The selection's overlay: 60% of (1, 0.3, 0.3) over the structure.
        const float overlay[3] = {1.0f, 0.3f, 0.3f};
        for (int k = 0; k < 3; ++k)
            cap.colour[static_cast<std::size_t>(k)] =
                0.6f * overlay[k] + 0.4f * cap.colour[static_cast<std::size_t>(k)];
    }
    cap.pickName = node.PickName();
    caps_.push_back(cap);
}

void BodyCut::RenderDeferred(RenderContext& context) {
    if (!drawsCaps_ || caps_.empty() || !context.gl)
        return;
    IGraphicsCalls& gl = *context.gl;
    std::stable_sort(caps_.begin(), caps_.end(),
                     [](const Cap& a, const Cap& b) { return a.Area() > b.Area(); });
    SetSwitch(context, BlendOn, false);
    SetSwitch(context, VertexProgramOn, false);
    SetSwitch(context, LightingOn, false);
    SetSwitch(context, Texture2DOn, false);
    // The count needs every face, front and back.
    SetSwitch(context, CullFaceOn, false);
    const std::array<float, 16> eye = ToGLMatrix(Identity());
    const Vec3 origin = Origin();
    for (const Cap& cap : caps_) {
        // Only what is left of the mesh counts: the clip plane stays on.
        SetSwitch(context, DepthWriteOn, false);
        gl.SetCutStep(CutStep::CountCrossings);
        gl.LoadModelview(ToGLMatrix(cap.model));
        cap.mesh->DrawList(gl, cap.list);
        DrawPacer::Drew(cap.mesh->TrianglesOf(cap.list));
        // The quad lies on the plane itself, where clipping would nibble at it.
        gl.SetClipPlane(nullptr);
        SetSwitch(context, DepthWriteOn, true);
        gl.SetCutStep(CutStep::FillInside);
        gl.LoadModelview(eye);
        const std::array<Vec3, 4> corners = {origin + across_ * cap.low[0] + up_ * cap.low[1],
                                             origin + across_ * cap.high[0] + up_ * cap.low[1],
                                             origin + across_ * cap.high[0] + up_ * cap.high[1],
                                             origin + across_ * cap.low[0] + up_ * cap.high[1]};
        gl.DrawQuad(corners, cap.colour);
        gl.SetClipPlane(&clipPlane_);
    }
    gl.SetCutStep(CutStep::Off);
}

std::uint32_t BodyCut::CapAt(Vec3 eyeDirection, float nearPlane, float farPlane) const {
    if (!eyeSeesCut_ || caps_.empty())
        return 0;
    const float towards = Dot(normal_, eyeDirection);
    if (towards == 0.0f)
        return 0;
    const float t = offset_ / towards;
    const Vec3 p = eyeDirection * t;
    if (!(t > 0.0f) || -p.z < nearPlane || -p.z > farPlane)
        return 0;
    const Vec3 d = p - Origin();
    const float along[2] = {Dot(d, across_), Dot(d, up_)};
    // In drawing order, largest first; the last drawn lies on top.
    std::vector<std::size_t> order(caps_.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [this](std::size_t a, std::size_t b) { return caps_[a].Area() > caps_[b].Area(); });
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const Cap& cap = caps_[*it];
        if (along[0] < cap.low[0] || along[0] > cap.high[0] || along[1] < cap.low[1] ||
            along[1] > cap.high[1])
            continue;
        if (InsideMesh(cap.mesh->Data(), TransformPoint(Invert(cap.model), p)))
            return cap.pickName;
    }
    return 0;
}

} // namespace torsanel
