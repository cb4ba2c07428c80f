#pragma once

#include "section/IDrawTarget.h"

#include <vector>

namespace torsanel {

// The closed loops of one structure's cut, in pixels: the points of every loop one after another;
// loop i is the next sizes[i] points, its last point joined back to its first.
struct PixelLoops {
    std::vector<PixelPoint> points;
    std::vector<std::uint32_t> sizes;

    void Clear() {
        points.clear();
        sizes.clear();
    }
};

// Whether p lies inside the loops by the even-odd rule: inside an odd number of them, so that a loop
// within a loop (a bone's marrow cavity, a vessel's lumen) is a hole. Exact in integers.
bool InsideEvenOdd(const PixelLoops& loops, PixelPoint p);

} // namespace torsanel
