#include "view3d/core/BuildStrips.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <utility>

namespace torsanel {
namespace {

// Record numbers are input positions. A link to a neighbour holds its record number times 4 plus
// the neighbour's edge that leads back, so record numbers must stay below 2^30.
constexpr std::uint32_t kNone = 0xFFFFFFFF;
constexpr std::size_t kMaxTriangles = (std::size_t{1} << 30) - 1;

int Next(int k) {
    return k == 2 ? 0 : k + 1;
}
int Previous(int k) {
    return k == 0 ? 2 : k - 1;
}
std::size_t At(int k) {
    return static_cast<std::size_t>(k);
}
std::uint32_t LinkRecord(std::uint32_t link) {
    return link >> 2;
}
int LinkEdge(std::uint32_t link) {
    return static_cast<int>(link & 3);
}

// The working record of one input triangle; its vertices stay in the input. Every field is set
// while the neighbours are found.
struct StripTriangle {
    // Neighbour k lies across edge k, from vertex k to vertex k + 1, and runs that edge the other
    // way; links[k] names it and its edge that leads back, so the walks need not search for it.
    std::array<std::uint32_t, 3> links;
    std::uint8_t liveNeighbours;
    bool visited; // on a strip made, or on the probe under way
    bool removed;
};
static_assert(sizeof(StripTriangle) == 16, "records are walked at random; keep four to a cache line");

// The triangles a walk enters after its start, each as a link: the record and its entry edge.
using WalkPath = std::vector<std::uint32_t>;

// Greedy strips over the edge adjacency. Each round first drops the triangles left without neighbours
// into the loose list, then strips from the first remaining triangle (while some triangle has a
// single neighbour), or sweeps the whole list taking the longest strip from each, or, when every
// triangle still has three neighbours, takes one longest strip from the first.
class StripBuilder {
  public:
    explicit StripBuilder(std::span<const Triangle> triangles) : triangles_(triangles) {}
    void Build(std::size_t vertexCount, std::vector<PrimitiveGroup>& output);

  private:
    void FindNeighbours(std::size_t vertexCount);
    void MarkRemoved(std::uint32_t t);
    void DropLink(std::uint32_t t, int k);
    std::uint32_t NextRemaining(std::uint32_t t) const;
    void RemoveLoneTriangles();
    int EntryEdge(std::uint32_t u, std::uint32_t from, int fromEdge) const;
    void Walk(std::uint32_t t, int k, WalkPath& path);
    std::size_t StripLength(std::uint32_t t, int k, WalkPath& path);
    void StartStrip(std::uint32_t t, int k);
    void StartLongestStrip(std::uint32_t t);
    void TakeStrip(std::uint32_t t, int k, const WalkPath& path);

    StripTriangle& Record(std::uint32_t t) { return records_[t]; }
    const StripTriangle& Record(std::uint32_t t) const { return records_[t]; }
    std::uint16_t Vertex(std::uint32_t t, int k) const {
        const Triangle& v = triangles_[t];
        return k == 0 ? v.a : k == 1 ? v.b : v.c;
    }

    std::span<const Triangle> triangles_;
    std::unique_ptr<StripTriangle[]> records_;
    // The remaining triangles are those not removed, in record order; nothing before first_ remains.
    std::uint32_t first_ = 0;

    // Remaining triangles by number of live neighbours (entry 0 unused), so that a round need not
    // pass over the whole list to learn which kinds are left.
    std::array<std::size_t, 4> liveCount_ = {};
    // Remaining triangles whose live neighbours have dropped to 0 since the last round; the round
    // removes them in list order, which is record order.
    std::vector<std::uint32_t> lone_;

    WalkPath path_;
    WalkPath longest_; // the longest probe so far, which the strip then follows without a new walk

    std::vector<std::uint16_t> joined_;  // all strips of two or more triangles, bridged
    std::vector<std::uint16_t> loose_;   // triangles left without neighbours
    std::vector<std::uint16_t> singles_; // strips of one triangle, which join the loose list after it
};

void StripBuilder::Build(std::size_t vertexCount, std::vector<PrimitiveGroup>& output) {
    if (triangles_.empty())
        return;
    if (triangles_.size() > kMaxTriangles) {
        // More than record numbers can name (six gigabytes of indices): plain triangles, all drawn.
        PrimitiveGroup list{PrimitiveGroup::Kind::List, {}};
        for (const Triangle& t : triangles_)
            list.indices.insert(list.indices.end(), {t.a, t.b, t.c});
        output.push_back(std::move(list));
        return;
    }
    FindNeighbours(vertexCount);

    for (;;) {
        RemoveLoneTriangles();
        first_ = NextRemaining(first_);
        if (first_ == kNone)
            break;
        bool hasThree = liveCount_[3] > 0;
        if (liveCount_[1] > 0) {
            const StripTriangle& t = Record(first_);
            int k = 0;
            while (k < 3 && t.links[At(k)] == kNone)
                ++k;
            StartStrip(first_, k == 3 ? 0 : k);
            continue;
        }
        if (liveCount_[2] > 0) {
            for (std::uint32_t t = first_; t != kNone; t = NextRemaining(t + 1))
                StartLongestStrip(t);
        }
        first_ = NextRemaining(first_);
        if (hasThree && first_ != kNone)
            StartLongestStrip(first_);
    }

    // Without a strip of two or more triangles there is no strip group to hold loose triangles.
    bool madeStrip = !joined_.empty();
    if (madeStrip)
        output.push_back({PrimitiveGroup::Kind::Strip, std::move(joined_)});
    loose_.insert(loose_.end(), singles_.begin(), singles_.end());
    if (madeStrip && loose_.size() <= 6) {
        // A second batch costs more than a few zero-area triangles that lead into each loose one at
        // an even position, where the strip draws it in its own winding.
        std::vector<std::uint16_t>& strip = output.back().indices;
        for (std::size_t i = 0; i < loose_.size(); i += 3) {
            if (strip.size() % 2 == 1)
                strip.push_back(strip.back());
            strip.insert(strip.end(), {strip.back(), loose_[i], loose_[i], loose_[i + 1], loose_[i + 2]});
        }
        loose_.clear();
    }
    if (!loose_.empty())
        output.push_back({PrimitiveGroup::Kind::List, std::move(loose_)});
}

void StripBuilder::FindNeighbours(std::size_t vertexCount) {
    std::size_t count = triangles_.size();

    // The vertex table, flattened: for each vertex, its corners in record order. Sized for the
    // largest index as well as vertexCount, so that larger indices cannot write outside it.
    std::uint16_t largest = 0;
    for (const Triangle& t : triangles_)
        largest = std::max(largest, std::max(t.a, std::max(t.b, t.c)));
    std::size_t tableSize = std::max<std::size_t>(std::min<std::size_t>(vertexCount, 0xFFFF), largest) + 1;
    std::vector<std::uint32_t> start(tableSize + 1, 0);
    for (const Triangle& t : triangles_) {
        ++start[t.a + 1u];
        ++start[t.b + 1u];
        ++start[t.c + 1u];
    }
    for (std::size_t v = 1; v <= tableSize; ++v)
        start[v] += start[v - 1];
    struct Corner {
        std::uint32_t place;  // record number times 4 plus the corner's position in the record
        std::uint16_t before; // the vertex before this one in the record's winding
        std::uint16_t after;  // the vertex after it
    };
    // The tables are large and every entry is written before it is read, so they are not cleared
    // first: on big meshes the time goes into memory traffic.
    auto corners = std::make_unique_for_overwrite<Corner[]>(3 * count);
    records_ = std::make_unique_for_overwrite<StripTriangle[]>(count);
    std::vector<std::uint32_t> fill(start.begin(), start.end() - 1);
    for (std::size_t i = 0; i < count; ++i) {
        const Triangle& t = triangles_[i];
        auto place = static_cast<std::uint32_t>(4 * i);
        corners[fill[t.a]++] = {place, t.c, t.b};
        corners[fill[t.b]++] = {place + 1, t.a, t.c};
        corners[fill[t.c]++] = {place + 2, t.b, t.a};
    }

    // Neighbour k of a record, across its edge a to b, is the first other record in a's entry that
    // runs the edge from b to a, that is whose corner at a comes after b; only a triangle wound
    // alike can be one. The corners at one vertex are matched all together: after[b] holds the
    // places of the first two records there whose corner follows b, and is cleared again before
    // the next vertex. Each corner sets the link of the edge it starts.
    std::vector<std::array<std::uint32_t, 2>> after(tableSize, {kNone, kNone});
    for (std::size_t v = 0; v < tableSize; ++v) {
        const Corner* begin = corners.get() + start[v];
        const Corner* end = corners.get() + start[v + 1];
        for (const Corner* c = begin; c != end; ++c) {
            std::array<std::uint32_t, 2>& found = after[c->before];
            if (found[0] == kNone)
                found[0] = c->place;
            else if (found[1] == kNone && found[0] / 4 != c->place / 4)
                found[1] = c->place;
        }
        for (const Corner* c = begin; c != end; ++c) {
            const std::array<std::uint32_t, 2>& found = after[c->after];
            std::uint32_t other = found[0] != kNone && found[0] / 4 == c->place / 4 ? found[1] : found[0];
            // The neighbour's corner at a ends its edge from b to a, which starts one corner earlier.
            records_[c->place / 4].links[c->place % 4] =
                other == kNone ? kNone
                               : other / 4 * 4 + static_cast<std::uint32_t>(Previous(LinkEdge(other)));
        }
        for (const Corner* c = begin; c != end; ++c)
            after[c->before] = {kNone, kNone};
    }

    for (std::uint32_t i = 0; i < count; ++i) {
        StripTriangle& r = Record(i);
        r.liveNeighbours = 0;
        for (std::uint32_t link : r.links)
            r.liveNeighbours = static_cast<std::uint8_t>(r.liveNeighbours + (link != kNone ? 1 : 0));
        r.visited = false;
        r.removed = false;
        if (r.liveNeighbours == 0)
            lone_.push_back(i);
        else
            ++liveCount_[r.liveNeighbours];
    }
}

void StripBuilder::MarkRemoved(std::uint32_t t) {
    StripTriangle& r = Record(t);
    if (r.liveNeighbours > 0)
        --liveCount_[r.liveNeighbours];
    r.removed = true;
}

// The neighbour across edge k of a removed triangle t drops its links to t, unless it is removed
// itself: no walk or count looks at a removed triangle again.
void StripBuilder::DropLink(std::uint32_t t, int k) {
    std::uint32_t link = Record(t).links[At(k)];
    if (link == kNone)
        return;
    std::uint32_t n = LinkRecord(link);
    StripTriangle& other = Record(n);
    if (other.removed)
        return;
    int dropped = 0;
    for (std::uint32_t& back : other.links) {
        bool toT = back != kNone && LinkRecord(back) == t;
        dropped += toT ? 1 : 0;
        back = toT ? kNone : back;
    }
    if (dropped == 0)
        return;
    --liveCount_[other.liveNeighbours];
    other.liveNeighbours = static_cast<std::uint8_t>(other.liveNeighbours - dropped);
    if (other.liveNeighbours > 0)
        ++liveCount_[other.liveNeighbours];
    else
        lone_.push_back(n);
}

// The first remaining triangle from t on. The remaining ones keep their input order, so plain flags
// serve as the list, and a start or a sweep that only moves forward scans each record once.
std::uint32_t StripBuilder::NextRemaining(std::uint32_t t) const {
    while (t < triangles_.size() && Record(t).removed)
        ++t;
    return t < triangles_.size() ? t : kNone;
}

void StripBuilder::RemoveLoneTriangles() {
    std::sort(lone_.begin(), lone_.end());
    for (std::uint32_t t : lone_) {
        if (Record(t).removed)
            continue;
        loose_.insert(loose_.end(), {Vertex(t, 0), Vertex(t, 1), Vertex(t, 2)});
        // Without live neighbours there are no links to drop.
        MarkRemoved(t);
    }
    lone_.clear();
}

// The edge of u that leads back to `from` across the edge just crossed, or -1 when u no longer
// links back to `from` there. The edge was found with the neighbours, from the crossed edge's
// vertices: a triangle and its twin with the same corners in the opposite order are neighbours
// across all three edges, and entering the twin by any other edge that holds `from` would add a
// zero-area triangle and lose the twin.
int StripBuilder::EntryEdge(std::uint32_t u, std::uint32_t from, int fromEdge) const {
    int j = LinkEdge(Record(from).links[At(fromEdge)]);
    std::uint32_t back = Record(u).links[At(j)];
    return back != kNone && LinkRecord(back) == from ? j : -1;
}

// Follows the strip from triangle t (already marked) across its edge k, turning right and left in
// turn, and marks and records every triangle it enters. Iterative, so a long strip cannot exhaust
// the stack.
void StripBuilder::Walk(std::uint32_t t, int k, WalkPath& path) {
    path.clear();
    std::uint32_t from = t;
    int edge = k;
    bool odd = true;
    for (;;) {
        std::uint32_t link = Record(from).links[At(edge)];
        if (link == kNone)
            return;
        std::uint32_t u = LinkRecord(link);
        StripTriangle& r = Record(u);
        if (r.visited)
            return;
        int j = EntryEdge(u, from, edge);
        if (j < 0)
            return;
        r.visited = true;
        path.push_back(u * 4 + static_cast<std::uint32_t>(j));
        // Leaving through the edge at the newest index keeps the strip's alternation.
        edge = odd ? Previous(j) : Next(j);
        odd = !odd;
        from = u;
    }
}

// The number of triangles the strip from t across edge k would take now; the walk is left in path,
// with every mark taken back.
std::size_t StripBuilder::StripLength(std::uint32_t t, int k, WalkPath& path) {
    StripTriangle& r = Record(t);
    r.visited = true;
    Walk(t, k, path);
    for (std::uint32_t step : path)
        Record(LinkRecord(step)).visited = false;
    r.visited = false;
    return 1 + path.size();
}

void StripBuilder::StartStrip(std::uint32_t t, int k) {
    Record(t).visited = true;
    Walk(t, k, path_);
    TakeStrip(t, k, path_);
}

// The strip across t's edge with the longest strip, the lowest edge on ties.
void StripBuilder::StartLongestStrip(std::uint32_t t) {
    int best = 0;
    std::size_t bestLength = StripLength(t, 0, longest_);
    for (int k = 1; k < 3; ++k) {
        std::size_t length = StripLength(t, k, path_);
        if (length > bestLength) {
            best = k;
            bestLength = length;
            std::swap(path_, longest_);
        }
    }
    // Nothing changed since the probe, so the strip would walk exactly the same way.
    Record(t).visited = true;
    for (std::uint32_t step : longest_)
        Record(LinkRecord(step)).visited = true;
    TakeStrip(t, best, longest_);
}

void StripBuilder::TakeStrip(std::uint32_t t, int k, const WalkPath& path) {
    // t in its own winding, from the corner across edge k.
    std::uint16_t head[3] = {Vertex(t, Previous(k)), Vertex(t, k), Vertex(t, Next(k))};
    if (path.empty()) {
        singles_.insert(singles_.end(), head, head + 3);
    } else {
        // The bridge adds only zero-area triangles and puts the strip's first triangle at an even
        // position, where it is drawn in its own winding.
        if (!joined_.empty()) {
            if (joined_.size() % 2 == 1)
                joined_.push_back(joined_.back());
            joined_.push_back(joined_.back());
            joined_.push_back(head[0]);
        }
        joined_.insert(joined_.end(), head, head + 3);
        // Each further triangle adds its corner across the edge it was entered by.
        for (std::uint32_t step : path)
            joined_.push_back(Vertex(LinkRecord(step), Previous(LinkEdge(step))));
    }
    // The whole strip leaves at once, so the links along it, between its own triangles, need no
    // care; only the edges it was not walked through are dropped.
    MarkRemoved(t);
    for (std::uint32_t step : path)
        MarkRemoved(LinkRecord(step));
    for (int e = 0; e < 3; ++e) {
        if (e != k || path.empty())
            DropLink(t, e);
    }
    for (std::size_t i = 0; i < path.size(); ++i) {
        std::uint32_t u = LinkRecord(path[i]);
        int entry = LinkEdge(path[i]);
        int exit = i % 2 == 0 ? Previous(entry) : Next(entry);
        DropLink(u, 3 - entry - exit);
        if (i + 1 == path.size())
            DropLink(u, exit);
    }
}

} // namespace

void BuildStrips(std::span<const Triangle> triangles, std::size_t vertexCount,
                 std::vector<PrimitiveGroup>& output) {
    StripBuilder(triangles).Build(vertexCount, output);
}

} // namespace torsanel
