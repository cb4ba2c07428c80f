#pragma once

#include "scene/math/SectionPlane.h"

#include <cstdint>
#include <vector>

namespace torsanel {

// The cut of one structure joined into runs of points: closed loops, whose last point joins back to
// the first, and open chains, where the surface is not closed (a sheet, or a crack the plane passes
// through).
struct SectionOutline {
    struct Run {
        std::uint32_t first; // index of its first point in points
        std::uint32_t count;
        bool closed;
    };
    std::vector<Vec3> points;
    std::vector<Run> runs;
};

// Joins segments (points 2k and 2k + 1 are the ends of segment k) wherever they share an end point
// exactly, whichever way they run, so the winding of the mesh does not matter. Segments of zero length
// are left out. Every segment lands in exactly one run; a loop's points are all different. Where more
// than two segments meet at one point (a surface touching itself) they are paired as they come:
// filled by the even-odd rule, every pairing gives the same region. Open chains run between the
// points where an odd number of segments meet.
SectionOutline JoinSegments(const std::vector<Vec3>& segments);

// The area, in square model units, of the largest closed loop as seen in plane (0 without loops).
double LargestLoopArea(const SectionOutline& outline, const SectionPlane& plane);

} // namespace torsanel
