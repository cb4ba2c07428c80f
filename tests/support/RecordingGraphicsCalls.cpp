/*
 * Each logging call adds one text line to log and then forwards to the real OpenGL calls, so tests
 * can check the order of drawing steps while frames still render. Count and Find search that log
 * by exact string match.
 */
#include "support/RecordingGraphicsCalls.h"

#include <algorithm>

namespace torsanel::test {

void RecordingGraphicsCalls::CallList(std::uint32_t list) {
    log.push_back("list " + std::to_string(list));
    gl.CallList(list);
}

void RecordingGraphicsCalls::DrawMesh(const MeshBuffers& mesh) {
    log.push_back("mesh " + std::to_string(mesh.vertexBuffer));
    gl.DrawMesh(mesh);
}

void RecordingGraphicsCalls::SetClipPlane(const std::array<double, 4>* plane) {
    log.push_back(plane ? "clip on" : "clip off");
    // lastPlane changes only when a plane is given; turning clipping off keeps the previous plane.
    if (plane)
        lastPlane = *plane;
    gl.SetClipPlane(plane);
}

void RecordingGraphicsCalls::ClearStencil() {
    log.push_back("clear stencil");
    gl.ClearStencil();
}

void RecordingGraphicsCalls::SetCutStep(CutStep step) {
    static const char* const names[] = {"off", "count", "fill", "outside caps", "over everything"};
    // names is indexed by the step's integer value, so its order has to follow CutStep's
    // enumerators.
    log.push_back(std::string("step ") + names[static_cast<int>(step)]);
    gl.SetCutStep(step);
}

void RecordingGraphicsCalls::DrawQuad(const std::array<Vec3, 4>& corners,
                                      const std::array<float, 3>& colour) {
    log.push_back("quad");
    quadColours.push_back(colour);
    gl.DrawQuad(corners, colour);
}

std::size_t RecordingGraphicsCalls::Count(const std::string& line) const {
    return static_cast<std::size_t>(std::count(log.begin(), log.end(), line));
}

std::size_t RecordingGraphicsCalls::Find(const std::string& line, std::size_t from) const {
    // Clamping keeps the start iterator inside the vector; a from past the end returns log.size(),
    // the not-found answer.
    from = std::min(from, log.size());
    return static_cast<std::size_t>(
        std::find(log.begin() + static_cast<std::ptrdiff_t>(from), log.end(), line) - log.begin());
}

} // namespace torsanel::test
