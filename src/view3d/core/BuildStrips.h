#pragma once

#include "scene/MeshData.h"
#include "view3d/core/PrimitiveGroup.h"

#include <cstddef>
#include <span>
#include <vector>

namespace torsanel {

// Turns a mesh's triangles into at most two batches that draw exactly the same oriented triangles
// with fewer indices: first one strip that joins every strip found (through zero-area triangles),
// then a list of the triangles no strip took. Windings are kept, because back faces are culled.
// vertexCount is the number of vertices the indices address; larger indices are tolerated.
// The groups are appended to output; no triangles append nothing.
void BuildStrips(std::span<const Triangle> triangles, std::size_t vertexCount,
                 std::vector<PrimitiveGroup>& output);

} // namespace torsanel
