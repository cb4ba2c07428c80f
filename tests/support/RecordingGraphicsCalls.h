#pragma once

#include "scene/IGraphicsCalls.h"
#include "view3d/gl/OpenGLGraphicsCalls.h"

#include <string>
#include <vector>

namespace torsanel::test {

// Passes every call on to OpenGL, so that frames still draw, and writes down the lists drawn and what
// a cut does, a line per call: "list N", "mesh N" (its vertex buffer), "clip on", "clip off", "clear
// stencil", "step off", "step count", "step fill", "step outside caps", "step over everything", "quad".
class RecordingGraphicsCalls final : public IGraphicsCalls {
  public:
    void LoadModelview(const std::array<float, 16>& m) override { gl.LoadModelview(m); }
    void SetCullFace(bool back) override { gl.SetCullFace(back); }
    void LoadName(std::uint32_t name) override { gl.LoadName(name); }
    void CallList(std::uint32_t list) override;
    void DrawMesh(const MeshBuffers& mesh) override;
    void SetClipPlane(const std::array<double, 4>* plane) override;
    void ClearStencil() override;
    void SetCutStep(CutStep step) override;
    void DrawQuad(const std::array<Vec3, 4>& corners, const std::array<float, 3>& colour) override;

    std::size_t Count(const std::string& line) const;
    // Where the first line equal to line at or after from is, or the log's size.
    std::size_t Find(const std::string& line, std::size_t from = 0) const;

    OpenGLGraphicsCalls& gl = OpenGLGraphicsCalls::Instance();
    std::vector<std::string> log;
    std::vector<std::array<float, 3>> quadColours;
    // The last clip plane turned on.
    std::array<double, 4> lastPlane{};
};

} // namespace torsanel::test
