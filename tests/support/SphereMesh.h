#pragma once

#include "scene/MeshData.h"

namespace torsanel::test {

// A latitude-longitude sphere of rings rings (and twice as many columns) of the given radius around
// centre, counter-clockwise seen from outside, its poles one position each. Textured, it has a seam
// where the longitude wraps: the same positions with u 0 and 1, and one texture coordinate per pole
// corner.
MeshData SphereMesh(int rings, float radius, Vec3 centre, bool textured);

} // namespace torsanel::test
