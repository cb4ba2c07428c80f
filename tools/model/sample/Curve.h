#pragma once

#include "scene/math/Vec3.h"

#include <vector>

namespace torsanel::sample {

// A smooth path through control points (a Catmull-Rom spline), for tubes: ribs, vessels, bowel.
class Curve {
  public:
    // At least two points.
    explicit Curve(std::vector<Vec3> points);

    // n + 1 points evenly spaced along the path, the ends included, with unit tangents.
    void Sample(int n, std::vector<Vec3>& points, std::vector<Vec3>& tangents) const;
    float Length() const { return length_; }

  private:
    Vec3 Evaluate(float t) const;

    std::vector<Vec3> control_;
    // Dense samples and their distances from the start, for spacing by length.
    std::vector<Vec3> dense_;
    std::vector<float> distance_;
    float length_ = 0.0f;
};

} // namespace torsanel::sample
