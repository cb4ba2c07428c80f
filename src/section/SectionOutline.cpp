#include "section/SectionOutline.h"

#include "section/PlaneGeometry.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace torsanel {

namespace {

constexpr std::uint32_t kNone = 0xFFFFFFFFu;

// Points are the same when their coordinates are: the cut computes a crossing shared by two triangles
// bit for bit alike. Adding +0 turns -0 into +0, which compares equal to it.
struct PointKey {
    std::uint32_t x, y, z;
    friend bool operator==(const PointKey&, const PointKey&) = default;
};

PointKey KeyOf(Vec3 p) {
    return {std::bit_cast<std::uint32_t>(p.x + 0.0f), std::bit_cast<std::uint32_t>(p.y + 0.0f),
            std::bit_cast<std::uint32_t>(p.z + 0.0f)};
}

std::uint32_t Hash(const PointKey& k) {
    std::uint64_t h = k.x * 0x9E3779B97F4A7C15ull;
    h ^= (h >> 29) ^ (k.y * 0xBF58476D1CE4E5B9ull);
    h ^= (h >> 31) ^ (k.z * 0x94D049BB133111EBull);
    return static_cast<std::uint32_t>(h ^ (h >> 32));
}

// Working arrays, kept between calls: a rebuild joins the cuts of hundreds of structures, and fresh
// memory is slow to fill on these machines.
struct JoinScratch {
    struct Slot {
        PointKey key;
        std::uint32_t vertex;
        std::uint32_t stamp; // the slot is taken when this is the stamp of the current call
    };
    std::vector<Slot> table; // open addressing, at least as many slots as segment ends
    std::uint32_t stamp = 0;
    std::vector<std::uint32_t> endVertex, firstEnd, endsAt, cursor, position, path;
    std::vector<Vec3> vertexPoint;
    std::vector<bool> used;
};

JoinScratch& Scratch() {
    static thread_local JoinScratch scratch;
    return scratch;
}

} // namespace

SectionOutline JoinSegments(const std::vector<Vec3>& segments) {
    SectionOutline out;
    const std::size_t count = segments.size() / 2;
    JoinScratch& w = Scratch();

    // The graph: one vertex per distinct point, one edge per segment; endVertex[e] is the vertex of
    // segment end e (segment e / 2, its start when e is even).
    std::size_t slots = std::max<std::size_t>(w.table.size(), 16);
    while (slots < 2 * count)
        slots *= 2;
    // A new stamp empties the table without writing it; only a larger table or a stamp that wrapped
    // around needs clearing.
    if (slots > w.table.size() || ++w.stamp == 0) {
        w.table.assign(slots, {{}, 0, 0});
        w.stamp = 1;
    }
    const std::size_t mask = slots - 1;
    w.endVertex.assign(2 * count, kNone);
    w.vertexPoint.clear();
    for (std::size_t s = 0; s < count; ++s) {
        if (segments[2 * s] == segments[2 * s + 1])
            continue;
        for (std::size_t e = 2 * s; e < 2 * s + 2; ++e) {
            const PointKey key = KeyOf(segments[e]);
            std::size_t i = Hash(key) & mask;
            while (w.table[i].stamp == w.stamp && !(w.table[i].key == key))
                i = (i + 1) & mask;
            if (w.table[i].stamp != w.stamp) {
                w.table[i] = {key, static_cast<std::uint32_t>(w.vertexPoint.size()), w.stamp};
                w.vertexPoint.push_back(segments[e]);
            }
            w.endVertex[e] = w.table[i].vertex;
        }
    }
    const std::size_t vertices = w.vertexPoint.size();
    // The segment ends at each vertex, vertex by vertex.
    w.firstEnd.assign(vertices + 1, 0);
    for (const std::uint32_t v : w.endVertex) {
        if (v != kNone)
            ++w.firstEnd[v + 1];
    }
    for (std::size_t v = 0; v < vertices; ++v)
        w.firstEnd[v + 1] += w.firstEnd[v];
    w.endsAt.resize(w.firstEnd.back());
    w.cursor.assign(w.firstEnd.begin(), w.firstEnd.end() - 1);
    for (std::uint32_t e = 0; e < w.endVertex.size(); ++e) {
        if (w.endVertex[e] != kNone)
            w.endsAt[w.cursor[w.endVertex[e]]++] = e;
    }

    w.used.assign(count, false);
    // Per vertex, the first of its segment ends that may still be unused.
    w.cursor.assign(w.firstEnd.begin(), w.firstEnd.end() - 1);
    const auto hasUnused = [&w](std::uint32_t v) {
        while (w.cursor[v] < w.firstEnd[v + 1] && w.used[w.endsAt[w.cursor[v]] / 2])
            ++w.cursor[v];
        return w.cursor[v] < w.firstEnd[v + 1];
    };
    // Takes a segment not yet used at vertex v and answers the vertex at its far end, or kNone.
    const auto leave = [&](std::uint32_t v) {
        if (!hasUnused(v))
            return kNone;
        const std::uint32_t e = w.endsAt[w.cursor[v]];
        w.used[e / 2] = true;
        return w.endVertex[e ^ 1u];
    };
    const auto emit = [&](std::size_t from, bool closed) {
        const auto first = static_cast<std::uint32_t>(out.points.size());
        for (std::size_t k = from; k < w.path.size(); ++k)
            out.points.push_back(w.vertexPoint[w.path[k]]);
        out.runs.push_back({first, static_cast<std::uint32_t>(out.points.size()) - first, closed});
    };

    // Walks from start over unused segments until the vertex reached has none left. Whenever the walk
    // comes back to a vertex on its way, the stretch since then is a loop and is cut off; what is
    // left at the end is an open chain.
    w.position.assign(vertices, kNone); // on the path, and where
    const auto walk = [&](std::uint32_t start) {
        w.path.assign(1, start);
        w.position[start] = 0;
        for (std::uint32_t v = start; (v = leave(v)) != kNone;) {
            if (w.position[v] == kNone) {
                w.position[v] = static_cast<std::uint32_t>(w.path.size());
                w.path.push_back(v);
                continue;
            }
            const std::size_t from = w.position[v];
            emit(from, true);
            for (std::size_t k = from + 1; k < w.path.size(); ++k)
                w.position[w.path[k]] = kNone;
            w.path.resize(from + 1);
        }
        if (w.path.size() > 1)
            emit(0, false);
        for (const std::uint32_t v : w.path)
            w.position[v] = kNone;
    };
    // Chains first, from their ends (the points with an odd number of segments): a walk can only
    // stop at such a point or where it began, so once they are gone only loops are left.
    out.points.reserve(count + 1);
    for (std::uint32_t v = 0; v < vertices; ++v) {
        if ((w.firstEnd[v + 1] - w.firstEnd[v]) % 2 == 1) {
            while (hasUnused(v))
                walk(v);
        }
    }
    for (std::uint32_t v = 0; v < vertices; ++v) {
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
