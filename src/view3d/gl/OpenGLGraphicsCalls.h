#pragma once

#include "scene/IGraphicsCalls.h"

namespace torsanel {

// The scene graph's own drawing calls, made on the current OpenGL context.
class OpenGLGraphicsCalls final : public IGraphicsCalls {
  public:
    void LoadModelview(const std::array<float, 16>& matrix) override;
    void SetCullFace(bool back) override;
    void LoadName(std::uint32_t name) override;
    void CallList(std::uint32_t list) override;
    void DrawMesh(const MeshBuffers& mesh) override;
    void SetClipPlane(const std::array<double, 4>* eyePlane) override;
    void ClearStencil() override;
    void SetCutStep(CutStep step) override;
    void DrawQuad(const std::array<Vec3, 4>& corners, const std::array<float, 3>& colour) override;

    static OpenGLGraphicsCalls& Instance();

    // The stencil bits a cut uses: one counts crossings, one marks the pixels already capped.
    static constexpr unsigned kCrossingBit = 0x01;
    static constexpr unsigned kCappedBit = 0x80;
};

} // namespace torsanel
