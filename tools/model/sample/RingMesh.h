#pragma once

#include "SourceMesh.h"

#include <vector>

namespace torsanel::sample {

// A closed surface made of rings of equal size between two poles: the form of spheres and capped
// tubes. Moving from ring to ring goes along an axis T; the points of each ring run
// counter-clockwise seen from the end of T, so the triangles face outward.
class RingMesh {
  public:
    // ringV holds one texture v per ring, poleV the v of the two poles; u runs tilesAround times
    // round. Positions are shared across the texture seam and at the poles, so normals stay smooth.
    static SourceMesh Build(const std::vector<std::vector<Vec3>>& rings, Vec3 startPole, Vec3 endPole,
                            const std::vector<float>& ringV, float startPoleV, float endPoleV,
                            float tilesAround);
};

} // namespace torsanel::sample
