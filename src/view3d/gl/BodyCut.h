#pragma once

#include "scene/IDeferredRenderNode.h"
#include "scene/IMaterialSceneNode.h"
#include "scene/math/BoundingBox.h"
#include "scene/math/Matrix34.h"
#include "scene/math/SectionPlane.h"

#include <array>
#include <cstdint>
#include <vector>

namespace torsanel {

class ISceneNode;
class OpenGLMeshShapeDLSceneNode;
class RenderContext;
class RenderSceneNode;

// A plane through the body and the side of it that a cut removes, in model coordinates.
struct CutPlane {
    Vec3 point;
    // Unit length, pointing into the side removed.
    Vec3 normal{0.0f, 0.0f, 1.0f};

    friend bool operator==(const CutPlane&, const CutPlane&) = default;
};

// The cut the 3D view makes with the section view's plane: it removes the part of the body on the side
// the section view is seen from (u x v), so that what is left shows its cut face as the section view
// shows it. With the section view's usual frames that is the side the plane's normal points to.
CutPlane CutPlaneFor(const SectionPlane& plane);

// One frame, or pick pass, of the body cut by a plane. An OpenGL clip plane removes everything on one
// side; meshes wholly on that side are not drawn at all. Each solid structure whose closed mesh the
// plane crosses gets a cap, a flat face on the plane in its own colour, made with the stencil buffer
// after all solid structures: the mesh is drawn again without colour or depth, each fragment flipping
// a stencil bit, so the bit is left set exactly where the plane lies inside the mesh; then a quad over
// the mesh's part of the plane is drawn where the bit is set, clearing it. Caps are drawn largest
// first, so that the smaller ones inside them (a bone in a muscle) lie on top, as in the section view.
// A mesh that is not closed has no inside: it is cut without a cap and drawn from both sides, so that
// its inner face shows. Caps face the removed side, where only an eye on that side can see them: from
// the other side they are not drawn. See-through structures (drawn without depth writes) get none.
//
// The renderer begins and ends it around the traversal; the meshes, materials and the section marker
// ask Current() during it.
class BodyCut final : public IDeferredRenderNode {
  public:
    enum class Side { Kept, Removed, Cut };

    // Turns the clip plane on (in eye coordinates, with the context's view) and, for a draw whose
    // eye sees the cut face and whose framebuffer has a stencil buffer, queues the caps after the
    // solid structures.
    void Begin(RenderContext& context, const CutPlane& plane, bool stencil);
    // Turns the clip plane off; the caps of a pick pass stay for CapAt.
    void End(RenderContext& context);
    // The cut of the frame or pick being drawn on this thread, or null.
    static BodyCut* Current();

    // Lights the inner faces of a mesh cut open without a cap as such (on), or only the outer ones.
    static void LightBothSides(const RenderContext& context, bool on);
    // Where a box (in the coordinates model maps to eye coordinates) lies.
    Side SideOf(const Matrix34& model, const BoundingBox& box) const;
    // Called by an opaque material after drawing shape for node with the context's model matrix: a
    // closed mesh the plane crosses gets a cap in colour (ignored for see-through drawing).
    void NoteSolid(RenderContext& context, const RenderSceneNode& node, ISceneNode& shape,
                   IMaterialSceneNode::Color colour);
    // Whether this frame draws caps: the eye is on the removed side and there is a stencil buffer.
    bool DrawsCaps() const { return drawsCaps_; }
    // Draws the caps (the queued deferred entry).
    void RenderDeferred(RenderContext& context) override;

    // After a pick pass: the pick name of the structure whose cap the ray from the eye along
    // eyeDirection meets first (the one drawn on top), or 0. Nearer than anything left uncut.
    std::uint32_t CapAt(Vec3 eyeDirection, float nearPlane, float farPlane) const;
    std::size_t CapCount() const { return caps_.size(); }

    // Drawn before see-through structures (layer 1, SeeThroughPass.h), the model's own translucent
    // layers (0) and the section marker (-1).
    static constexpr std::int32_t kCapLayer = 2;

  private:
    struct Cap {
        const OpenGLMeshShapeDLSceneNode* mesh;
        // The mesh's list that counts crossings: what the frame drew of it.
        unsigned list;
        Matrix34 model;
        // A rectangle on the plane holding the mesh's cut: its extent along across_ and up_ from the
        // plane's point nearest the eye.
        float low[2];
        float high[2];
        std::array<float, 3> colour;
        std::uint32_t pickName;

        float Area() const { return (high[0] - low[0]) * (high[1] - low[1]); }
    };

    // The plane's point nearest the eye.
    Vec3 Origin() const { return normal_ * offset_; }

    bool active_ = false;
    // The eye is on the removed side, where the cut face can be seen.
    bool eyeSeesCut_ = false;
    bool drawsCaps_ = false;
    // Eye coordinates: the unit normal into the removed side and its dot product with the plane's
    // points; the clip plane keeps a x + b y + c z + d >= 0.
    Vec3 normal_;
    float offset_ = 0.0f;
    std::array<double, 4> clipPlane_{};
    // Two unit directions within the plane.
    Vec3 across_;
    Vec3 up_;
    std::vector<Cap> caps_;
};

} // namespace torsanel
