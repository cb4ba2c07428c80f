#include "section/PixelLoops.h"

namespace torsanel {

bool InsideEvenOdd(const PixelLoops& loops, PixelPoint p) {
    bool inside = false;
    std::size_t first = 0;
    for (const std::uint32_t size : loops.sizes) {
        const PixelPoint* loop = loops.points.data() + first;
        first += size;
        if (size == 0)
            continue;
        for (std::uint32_t i = 0, j = size - 1; i < size; j = i++) {
            const PixelPoint a = loop[j];
            const PixelPoint b = loop[i];
            // Edges that pass the test point's row (each end counted on one side only), crossed to the
            // right of the point: the ray from p along +x crosses them.
            if ((a.y > p.y) == (b.y > p.y))
                continue;
            // p.x < a.x + (p.y - a.y) (b.x - a.x) / (b.y - a.y), multiplied out; 64 bits hold the products
            // of coordinates up to 2^30.
            const std::int64_t dy = std::int64_t{b.y} - a.y;
            const std::int64_t left = (std::int64_t{p.x} - a.x) * dy;
            const std::int64_t right = (std::int64_t{p.y} - a.y) * (std::int64_t{b.x} - a.x);
            if (dy > 0 ? left < right : left > right)
                inside = !inside;
        }
    }
    return inside;
}

} // namespace torsanel
