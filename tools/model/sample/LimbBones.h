#pragma once

#include "SourceMesh.h"

#include <vector>

namespace torsanel::sample {

// Shapes shared by the hands and the feet.
class LimbBones {
  public:
    // A small long bone (metacarpal, phalanx) from base to head: a slim shaft with knobbed ends.
    static SourceMesh Knobbed(Vec3 base, Vec3 head, float endRadius, float shaftRadius);
    // A row of bones: one after the other along direction from start, with gaps between them.
    static SourceMesh Digit(Vec3 start, Vec3 direction, const std::vector<float>& lengths, float endRadius,
                            float shaftRadius, float gap);
    // A small bone of the wrist or ankle.
    static SourceMesh Nugget(Vec3 centre, Vec3 radii);
};

} // namespace torsanel::sample
