#include "section/SectionOutline.h"

#include "section/PlaneGeometry.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <unordered_map>

namespace torsanel {

namespace {

constexpr std::uint32_t kNone = 0xFFFFFFFFu;

// Points are the same when their coordinates are: the cut computes a crossing shared by two triangles
// bit for bit alike. Adding +0 turns -0 into +0, which compares equal to it.
struct PointKey {
    std::uint32_t x, y, z;
    friend bool operator==(const PointKey&, const PointKey&) = default;
};

struct PointKeyHash {
    std::size_t operator()(const PointKey& k) const {
        std::uint64_t h = k.x * 0x9E3779B97F4A7C15ull;
        h ^= (h >> 29) ^ (k.y * 0xBF58476D1CE4E5B9ull);
        h ^= (h >> 31) ^ (k.z * 0x94D049BB133111EBull);
        return static_cast<std::size_t>(h ^ (h >> 32));
    }
};

PointKey KeyOf(Vec3 p) {
    return {std::bit_cast<std::uint32_t>(p.x + 0.0f), std::bit_cast<std::uint32_t>(p.y + 0.0f),
            std::bit_cast<std::uint32_t>(p.z + 0.0f)};
}

} // namespace

SectionOutline JoinSegments(const std::vector<Vec3>& segments) {
    SectionOutline out;
    const std::size_t count = segments.size() / 2;

    // The graph: one vertex per distinct point, one edge per segment; endVertex[e] is the vertex of
    // segment end e (segment e / 2, its start when e is even).
    std::vector<std::uint32_t> endVertex(2 * count, kNone);
    std::unordered_map<PointKey, std::uint32_t, PointKeyHash> ids;
    ids.reserve(count + 1);
    for (std::size_t s = 0; s < count; ++s) {
        if (segments[2 * s] == segments[2 * s + 1])
            continue;
        for (std::size_t e = 2 * s; e < 2 * s + 2; ++e)
            endVertex[e] =
                ids.try_emplace(KeyOf(segments[e]), static_cast<std::uint32_t>(ids.size())).first->second;
    }
    // The segment ends at each vertex, vertex by vertex.
    std::vector<std::uint32_t> firstEnd(ids.size() + 1, 0);
    for (const std::uint32_t v : endVertex) {
        if (v != kNone)
            ++firstEnd[v + 1];
    }
    for (std::size_t v = 0; v < ids.size(); ++v)
        firstEnd[v + 1] += firstEnd[v];
    std::vector<std::uint32_t> endsAt(firstEnd.back());
    {
        std::vector<std::uint32_t> cursor(firstEnd.begin(), firstEnd.end() - 1);
        for (std::uint32_t e = 0; e < endVertex.size(); ++e) {
            if (endVertex[e] != kNone)
                endsAt[cursor[endVertex[e]]++] = e;
        }
    }

    std::vector<Vec3> vertexPoint(ids.size());
    for (std::size_t e = 0; e < endVertex.size(); ++e) {
        if (endVertex[e] != kNone)
            vertexPoint[endVertex[e]] = segments[e];
    }

    std::vector<bool> used(count, false);
    // Per vertex, the first of its segment ends that may still be unused.
    std::vector<std::uint32_t> cursor(firstEnd.begin(), firstEnd.end() - 1);
    const auto hasUnused = [&](std::uint32_t v) {
        while (cursor[v] < firstEnd[v + 1] && used[endsAt[cursor[v]] / 2])
            ++cursor[v];
        return cursor[v] < firstEnd[v + 1];
    };
    // Takes a segment not yet used at vertex v and answers the vertex at its far end, or kNone.
    const auto leave = [&](std::uint32_t v) {
        if (!hasUnused(v))
            return kNone;
        const std::uint32_t e = endsAt[cursor[v]];
        used[e / 2] = true;
        return endVertex[e ^ 1u];
    };
    const auto emit = [&](const std::vector<std::uint32_t>& path, std::size_t from, bool closed) {
        const auto first = static_cast<std::uint32_t>(out.points.size());
        for (std::size_t k = from; k < path.size(); ++k)
            out.points.push_back(vertexPoint[path[k]]);
        out.runs.push_back({first, static_cast<std::uint32_t>(out.points.size()) - first, closed});
    };

    // Walks from start over unused segments until the vertex reached has none left. Whenever the walk
    // comes back to a vertex on its way, the stretch since then is a loop and is cut off; what is
    // left at the end is an open chain.
    std::vector<std::uint32_t> path;
    std::vector<std::uint32_t> position(ids.size(), kNone); // on the path, and where
    const auto walk = [&](std::uint32_t start) {
        path.assign(1, start);
        position[start] = 0;
        for (std::uint32_t v = start; (v = leave(v)) != kNone;) {
            if (position[v] == kNone) {
                position[v] = static_cast<std::uint32_t>(path.size());
                path.push_back(v);
                continue;
            }
            const std::size_t from = position[v];
            emit(path, from, true);
            for (std::size_t k = from + 1; k < path.size(); ++k)
                position[path[k]] = kNone;
            path.resize(from + 1);
        }
        if (path.size() > 1)
            emit(path, 0, false);
        for (const std::uint32_t v : path)
            position[v] = kNone;
    };
    // Chains first, from their ends (the points with an odd number of segments): a walk can only
    // stop at such a point or where it began, so once they are gone only loops are left.
    for (std::uint32_t v = 0; v < ids.size(); ++v) {
        if ((firstEnd[v + 1] - firstEnd[v]) % 2 == 1) {
            while (hasUnused(v))
                walk(v);
        }
    }
    for (std::uint32_t v = 0; v < ids.size(); ++v) {
        while (hasUnused(v))
            walk(v);
    }
    return out;
}

double LargestLoopArea(const SectionOutline& outline, const SectionPlane& plane) {
    double largest = 0.0;
    for (const SectionOutline::Run& run : outline.runs) {
        if (!run.closed)
            continue;
        // The shoelace formula, about the loop's first point to keep the products small.
        const PlanePoint origin = ToPlane(plane, outline.points[run.first]);
        double twice = 0.0;
        PlanePoint previous{0.0f, 0.0f};
        for (std::uint32_t i = 1; i < run.count; ++i) {
            const PlanePoint p = ToPlane(plane, outline.points[run.first + i]);
            const PlanePoint q{p.s - origin.s, p.t - origin.t};
            twice += double{previous.s} * double{q.t} - double{q.s} * double{previous.t};
            previous = q;
        }
        largest = std::max(largest, std::fabs(twice) * 0.5);
    }
    return largest;
}

} // namespace torsanel
