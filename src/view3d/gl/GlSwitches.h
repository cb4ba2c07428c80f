#pragma once

#include <cstdint>

namespace torsanel {

class RenderContext;

// Turns one switch of the context's glState (BlendOn, VertexProgramOn, LightingOn, Texture2DOn,
// DepthWriteOn, CullFaceOn) on or off, calling OpenGL only when the state really changes.
void SetSwitch(RenderContext& context, std::uint32_t bit, bool on);

} // namespace torsanel
