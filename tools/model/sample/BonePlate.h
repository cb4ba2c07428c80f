#pragma once

#include "scene/math/Vec3.h"

#include <vector>

namespace torsanel::sample {

class ImplicitShape;

// Thin, flat bones (the blade of the scapula, the wing of the ilium) as a fan of rods from one root
// to many points along a curved edge; close rods melt into one plate.
class BonePlate {
  public:
    static void Fan(ImplicitShape& shape, Vec3 root, const std::vector<Vec3>& edge, int rays,
                    float rootRadius, float edgeRadius);
};

} // namespace torsanel::sample
