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

    static OpenGLGraphicsCalls& Instance();
};

} // namespace torsanel
