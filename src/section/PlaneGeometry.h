#pragma once

#include "scene/math/SectionPlane.h"
#include "section/IDrawTarget.h"

namespace torsanel {

// The signed distance of p from the plane along its normal, single precision. The sign bit decides
// the side: +0 lies on the positive side, -0 on the negative one.
inline float SignedDistance(const SectionPlane& plane, Vec3 p) {
    return (p.x - plane.origin.x) * plane.normal.x + (p.y - plane.origin.y) * plane.normal.y +
           (p.z - plane.origin.z) * plane.normal.z;
}

// Where p lands in the plane's frame: (p - origin) along u and along v.
inline PlanePoint ToPlane(const SectionPlane& plane, Vec3 p) {
    const Vec3 d = p - plane.origin;
    return {Dot(d, plane.u), Dot(d, plane.v)};
}

} // namespace torsanel
