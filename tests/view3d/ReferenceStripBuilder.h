#pragma once

#include "scene/MeshData.h"
#include "view3d/core/PrimitiveGroup.h"

#include <cstddef>
#include <span>
#include <vector>

namespace torsanel::test {

// A plain, recursive strip builder written step by step as the algorithm reads, without any of the
// speed work of BuildStrips. The fast builder must give exactly its output.
void ReferenceBuildStrips(std::span<const Triangle> triangles, std::size_t vertexCount,
                          std::vector<PrimitiveGroup>& output);

} // namespace torsanel::test
