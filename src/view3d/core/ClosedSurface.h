#pragma once

#include "scene/MeshData.h"

namespace torsanel {

// Whether a mesh's surface is closed, so that it has an inside and its cut by a plane can be capped:
// with corners at the same place counted as one vertex (meshes are split along texture and normal
// seams), every edge belongs to exactly two triangles. Triangles with two corners at one place cover
// nothing and are left out. A mesh without triangles, or with an index beyond its positions, is not
// closed.
bool IsClosedSurface(const MeshData& mesh);

} // namespace torsanel
