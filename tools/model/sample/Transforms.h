#pragma once

#include "scene/math/Matrix34.h"
#include "scene/math/Vec3.h"

namespace torsanel::sample {

// Rigid transforms for placing shapes. The viewer does not renormalise normals, so the sample
// places its meshes with rotations, translations and mirrors only, never with a scale.
Matrix34 Rotation(Vec3 axis, float radians);
Matrix34 Translation(Vec3 v);
// The body's midline is x = 0: this maps the left side onto the right.
Matrix34 MirrorX();
// A frame whose z axis is along direction and whose x axis lies as near to hint as it can.
Matrix34 FrameAlong(Vec3 direction, Vec3 hint);
Vec3 Lerp(Vec3 a, Vec3 b, float t);
float Radians(float degrees);

} // namespace torsanel::sample
