#pragma once

#include "scene/math/Vec3.h"

namespace torsanel {

// The 3D view's one light, which OpenGLRenderer::Init sets and the cut's caps imitate: white, from
// above and behind the viewer, given in eye coordinates so that it turns with the camera.
namespace scene_light {

inline constexpr float kAmbient = 0.5f;
inline constexpr float kDiffuse = 1.0f;
// Towards the light, in eye coordinates (not of unit length).
inline constexpr Vec3 kDirection{0.0f, 1.0f, 2.0f};

// What the light meets when a structure sets no material: OpenGL's default material and global
// ambient light.
inline constexpr float kMaterialAmbient = 0.2f;
inline constexpr float kMaterialDiffuse = 0.8f;
inline constexpr float kGlobalAmbient = 0.2f;

} // namespace scene_light

} // namespace torsanel
