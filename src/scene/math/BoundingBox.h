#pragma once

#include "scene/math/Matrix34.h"
#include "scene/math/Vec3.h"

namespace torsanel {

// Axis-aligned box. Empty is marked by the bit pattern 0xFFFFFFFF in max.x (a NaN), which the
// model file stores as is; max.y and max.z mean nothing in an empty box.
struct BoundingBox {
    Vec3 min;
    Vec3 max;
};

BoundingBox EmptyBox();
bool IsEmpty(const BoundingBox& b);
void ExtendBox(BoundingBox& b, Vec3 p);
// Grows a to contain b; an empty b changes nothing, an empty a takes b over.
void UniteBox(BoundingBox& a, const BoundingBox& b);
BoundingBox TransformBox(const BoundingBox& b, const Matrix34& m);
// The corner i: max x when bit 0 is set, max y when bit 1 is set, max z when bit 2 is set.
Vec3 BoxCorner(const BoundingBox& b, int i);

} // namespace torsanel
