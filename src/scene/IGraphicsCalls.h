#pragma once

#include <array>
#include <cstdint>

namespace torsanel {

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
    // Draws a compiled display list (a mesh, whole or simplified).
    virtual void CallList(std::uint32_t list) = 0;

  protected:
    ~IGraphicsCalls() = default;
};

} // namespace torsanel
