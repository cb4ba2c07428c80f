#pragma once

#include <cstdint>

namespace torsanel {

class RenderContext;
class RenderSceneNode;

// See-through structures are drawn after every solid one, in the root's deferred pass: lit, at one
// low opacity, without depth writes, back to front by the eye distance of their boxes' centres, so
// that nested structures read correctly from every side. They are drawn before the model's own
// translucent layers (layer 0), which keep their look, and the section marker (layer -1).
constexpr std::int32_t kSeeThroughLayer = 1;
constexpr float kSeeThroughOpacity = 0.25f;

// For a solid material about to draw a see-through node: true when this pass must not draw it. A
// pick never hits it, so a click reaches what lies inside; the normal pass queues it for the deferred
// one. In the deferred pass the answer is false and the material draws it between BeginSeeThrough
// and EndSeeThrough.
bool DeferSeeThrough(RenderContext& context, RenderSceneNode& node);
// Switches for a see-through drawing: blending on, depth writes off, and the opacity as the alpha of
// the lit colour (the material's diffuse alpha, which lighting passes on).
void BeginSeeThrough(RenderContext& context);
// Puts the opaque diffuse alpha back.
void EndSeeThrough(RenderContext& context);

} // namespace torsanel
