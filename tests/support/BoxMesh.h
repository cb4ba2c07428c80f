#pragma once

#include "scene/MeshData.h"

namespace torsanel::test {

// An axis-aligned box from low to high, two triangles per face, counter-clockwise seen from outside.
// With facesApart each face has its own four positions (as meshes split along normal seams come);
// otherwise the eight corners are shared. Textured: each face maps the whole texture.
MeshData BoxMesh(Vec3 low, Vec3 high, bool facesApart = false);

} // namespace torsanel::test
