#pragma once

#include "scene/math/Quaternion.h"
#include "scene/math/Vec3.h"

namespace torsanel {

// The view file's camera rotation and the 3D view's orbit angles, one convention in one place. The
// rotation turns the front view's camera (right +x, up +z, looking along +y) into the camera; the
// orbit camera turns by pitch about x, then by yaw about z. Quaternions here are the usual
// right-handed ones: a turn by angle a about the unit axis u is {cos(a/2), u * sin(a/2)}.
// (MatrixFromQuaternion, which the model file's nodes use, gives the transpose of this rotation.)

struct OrbitAngles {
    float yaw = 0.0f;
    float pitch = 0.0f;
};

Quaternion CameraRotationFromAngles(OrbitAngles angles);
// An orbit camera cannot roll: the view direction is kept and any roll dropped. Looking straight up or
// down, the yaw comes from the camera's right instead.
OrbitAngles AnglesFromCameraRotation(const Quaternion& rotation);
// v turned by the unit quaternion q.
Vec3 Rotate(const Quaternion& q, Vec3 v);

} // namespace torsanel
