#pragma once

#include "scene/math/Vec3.h"

#include <array>
#include <cstdint>

namespace torsanel {

// How a frame cut by a plane uses the depth and stencil tests while it closes the cut structures
// with flat faces (the OpenGL layer's BodyCut says how the steps make a cap).
enum class CutStep : std::uint8_t {
    // No stencil test; the depth test as always.
    Off,
    // Neither colour nor depth is written; every fragment flips the pixel's crossing bit.
    CountCrossings,
    // Draws over everything where the crossing bit is set, clears it and marks the pixel capped.
    FillInside,
    // Draws over everything where no cap was drawn.
    OutsideCaps,
    // No stencil test; draws over everything.
    OverEverything,
};

// A mesh held in two buffer objects. The vertex buffer holds every position, then every normal, then
// (for a textured mesh) every texture coordinate, as floats; the index buffer holds three 16-bit indices
// a triangle. Without an index buffer the vertices are the triangles' corners in order.
struct MeshBuffers {
    std::uint32_t vertexBuffer = 0;
    std::uint32_t indexBuffer = 0;
    std::uint32_t vertexCount = 0;
    std::uint32_t indexCount = 0;
    bool textured = false;
};

// The few drawing calls the scene graph itself makes. The OpenGL layer implements them; without one
// (queries, tools) a traversal makes no calls at all.
class IGraphicsCalls {
  public:
    // Loads a column-major 4x4 matrix as the modelview matrix.
    virtual void LoadModelview(const std::array<float, 16>& matrix) = 0;
    // Selects the face that culling removes: the back face when back is true, else the front face.
    virtual void SetCullFace(bool back) = 0;
    // Loads the pick name of the object about to be drawn.
    virtual void LoadName(std::uint32_t name) = 0;
    // Draws a compiled display list (a simplified mesh).
    virtual void CallList(std::uint32_t list) = 0;
    // Draws a whole mesh from its buffers, lit with its normals.
    virtual void DrawMesh(const MeshBuffers& mesh) = 0;
    // Keeps only what lies where a x + b y + c z + d >= 0 in eye coordinates; null keeps everything.
    virtual void SetClipPlane(const std::array<double, 4>* eyePlane) = 0;
    // Sets every stencil bit of the frame to 0.
    virtual void ClearStencil() = 0;
    virtual void SetCutStep(CutStep step) = 0;
    // One flat quadrilateral in the current modelview's coordinates, in one colour (red, green, blue).
    virtual void DrawQuad(const std::array<Vec3, 4>& corners, const std::array<float, 3>& colour) = 0;

  protected:
    ~IGraphicsCalls() = default;
};

} // namespace torsanel
