/*
 * Turns an indexed triangle list into triangle strips as a test reference. Builder links one
 * Record per triangle into a doubly linked list and finds each triangle's neighbour across each
 * edge through a vertex-to-triangle table. It then repeatedly drops isolated triangles into a
 * loose list and grows strips from chosen start triangles, removing every triangle a strip uses.
 * The strips are joined into one strip with repeated indices between them, single-triangle strips
 * join the loose list, and a loose list of at most two triangles is folded into the strip;
 * otherwise it becomes a separate list group.
 */
#include "ReferenceStripBuilder.h"

#include <algorithm>

namespace torsanel::test {
namespace {

// One triangle: neighbours[k] is the triangle across edge k, from vertices[k] to vertices[(k + 1)
// % 3]; liveNeighbours counts the non-null ones; next and previous chain the triangles not yet
// used.
struct Record {
    bool visited = false;
    bool removed = false;
    int liveNeighbours = 0;
    std::uint16_t vertices[3] = {};
    Record* neighbours[3] = {nullptr, nullptr, nullptr};
    Record* next = nullptr;
    Record* previous = nullptr;
};

using Strip = std::vector<std::uint16_t>;

class Builder {
  public:
    void Build(std::span<const Triangle> triangles, std::size_t vertexCount,
               std::vector<PrimitiveGroup>& output) {
        if (triangles.empty())
            return;
        // records_ is sized once before any pointer into it is taken, so the Record pointers stay
        // valid.
        records_.resize(triangles.size());
        // The table grows past vertexCount when an index exceeds it, so every index can be looked
        // up.
        std::size_t tableSize = vertexCount + 1;
        for (std::size_t i = 0; i < triangles.size(); ++i) {
            Record& r = records_[i];
            r.vertices[0] = triangles[i].a;
            r.vertices[1] = triangles[i].b;
            r.vertices[2] = triangles[i].c;
            r.previous = i > 0 ? &records_[i - 1] : nullptr;
            r.next = i + 1 < triangles.size() ? &records_[i + 1] : nullptr;
            for (std::uint16_t v : r.vertices)
                tableSize = std::max<std::size_t>(tableSize, v + 1u);
        }
        first_ = &records_.front();
        last_ = &records_.back();

        std::vector<std::vector<Record*>> table(tableSize);
        for (Record& r : records_)
            for (std::uint16_t v : r.vertices)
                table[v].push_back(&r);
        // A neighbour across a to b must hold the same edge reversed, b then a, in its own
        // winding; only triangles touching a are searched, and the first match wins.
        for (Record& t : records_) {
            for (int k = 0; k < 3; ++k) {
                std::uint16_t a = t.vertices[k];
                std::uint16_t b = t.vertices[(k + 1) % 3];
                for (Record* s : table[a]) {
                    const std::uint16_t* v = s->vertices;
                    if (s != &t &&
                        ((v[0] == a && v[2] == b) || (v[1] == a && v[0] == b) || (v[2] == a && v[1] == b))) {
                        t.neighbours[k] = s;
                        break;
                    }
                }
            }
        }
        for (Record& t : records_)
            t.liveNeighbours = static_cast<int>(std::count_if(
                std::begin(t.neighbours), std::end(t.neighbours), [](Record* n) { return n != nullptr; }));

        // Each pass removes isolated triangles and, if any remain, starts at least one strip, so
        // the loop ends when the list is empty.
        while (first_ != nullptr) {
            bool has[4] = {false, false, false, false};
            for (Record* t = first_; t != nullptr; t = t->next) {
                if (t->liveNeighbours == 0) {
                    loose_.insert(loose_.end(), std::begin(t->vertices), std::end(t->vertices));
                    RemoveTriangle(t);
                } else {
                    // has marks which neighbour counts, 1 to 3, are still present.
                    has[t->liveNeighbours] = true;
                }
            }
            // A strip starts at the head of the list, across its first edge with a neighbour, and
            // then the pass restarts.
            if (has[1] && first_ != nullptr) {
                int k = 0;
                while (k < 3 && first_->neighbours[k] == nullptr)
                    ++k;
                strips_.push_back(StartStrip(first_, k == 3 ? 0 : k));
                continue;
            }
            // With no count of 1 but some of 2, the walk starts strips from the triangles it
            // reaches, each across the edge whose probe runs longest.
            if (has[2] && first_ != nullptr) {
                for (Record* t = first_; t != nullptr; t = t->next)
                    strips_.push_back(StartStrip(t, LongestEdge(t)));
            }
            if (has[3] && first_ != nullptr)
                strips_.push_back(StartStrip(first_, LongestEdge(first_)));
        }

        Strip joined;
        for (const Strip& s : strips_) {
            // A three-index strip is a single triangle, so it goes to the loose list instead.
            if (s.size() == 3) {
                loose_.insert(loose_.end(), s.begin(), s.end());
                continue;
            }
            // The last index is repeated, twice if the joined strip has odd length, then the next
            // strip's first index added: zero-area triangles that start the next strip at an even
            // position, keeping its winding. [1,2,3,4] then [5,6,7] gives [1,2,3,4,4,5,5,6,7].
            if (!joined.empty()) {
                if (joined.size() % 2 == 1)
                    joined.push_back(joined.back());
                joined.push_back(joined.back());
                joined.push_back(s.front());
            }
            joined.insert(joined.end(), s.begin(), s.end());
        }
        bool madeStrip = !joined.empty();
        if (madeStrip)
            output.push_back({PrimitiveGroup::Kind::Strip, joined});
        // At most six loose indices, two triangles, are folded into the strip: after the same
        // padding, each triangle p, q, r is appended as p, p, q, r.
        if (madeStrip && loose_.size() <= 6) {
            std::vector<std::uint16_t>& list = output.back().indices;
            for (std::size_t i = 0; i < loose_.size(); i += 3) {
                if (list.size() % 2 == 1)
                    list.push_back(list.back());
                list.push_back(list.back());
                list.push_back(loose_[i]);
                list.push_back(loose_[i]);
                list.push_back(loose_[i + 1]);
                list.push_back(loose_[i + 2]);
            }
            loose_.clear();
        }
        if (!loose_.empty())
            output.push_back({PrimitiveGroup::Kind::List, loose_});
    }

  private:
    // Unlinks t from the list, then clears every pointer back to t in its neighbours and lowers
    // their counts.
    void RemoveTriangle(Record* t) {
        (t->previous ? t->previous->next : first_) = t->next;
        (t->next ? t->next->previous : last_) = t->previous;
        for (Record* n : t->neighbours) {
            if (n == nullptr)
                continue;
            for (Record*& back : n->neighbours) {
                if (back == t) {
                    back = nullptr;
                    --n->liveNeighbours;
                }
            }
        }
        t->removed = true;
    }

    // The entry of u that leads back to `from` across the edge just crossed (a to b in from's winding).
    static int EntryEdge(const Record* u, const Record* from, std::uint16_t a, std::uint16_t b) {
        // Returns -1 when u does not hold that edge reversed or does not point back to from.
        for (int j = 0; j < 3; ++j)
            if (u->neighbours[j] == from && u->vertices[j] == b && u->vertices[(j + 1) % 3] == a)
                return j;
        return -1;
    }

    // Adds u's vertex opposite its entry edge and recurses into the next triangle. Because a
    // strip's winding flips with each triangle, parity chooses the exit edge joining the new
    // vertex to the strip's previous last index. visited stops a strip reusing a triangle, and
    // triangles are removed as the recursion unwinds.
    void ExtendStrip(Record* u, Record* from, int fromEdge, int parity, Strip& strip) {
        if (u == nullptr || u->visited)
            return;
        int j = EntryEdge(u, from, from->vertices[fromEdge], from->vertices[(fromEdge + 1) % 3]);
        if (j < 0)
            return;
        u->visited = true;
        strip.push_back(u->vertices[(j + 2) % 3]);
        int exit = parity == 1 ? (j + 2) % 3 : (j + 1) % 3;
        ExtendStrip(u->neighbours[exit], u, exit, 1 - parity, strip);
        RemoveTriangle(u);
    }

    // Counts the triangles the same walk would take, marking visited on the way down and clearing
    // it on the way back, so a probe leaves no trace.
    int ProbeLength(Record* u, Record* from, int fromEdge, int parity) {
        if (u == nullptr || u->visited)
            return 0;
        int j = EntryEdge(u, from, from->vertices[fromEdge], from->vertices[(fromEdge + 1) % 3]);
        if (j < 0)
            return 0;
        u->visited = true;
        int exit = parity == 1 ? (j + 2) % 3 : (j + 1) % 3;
        int length = 1 + ProbeLength(u->neighbours[exit], u, exit, 1 - parity);
        u->visited = false;
        return length;
    }

    Strip StartStrip(Record* t, int k) {
        // The opposite vertex comes first, then edge k's two vertices, so the strip ends on the
        // edge shared with the first neighbour.
        Strip strip = {t->vertices[(k + 2) % 3], t->vertices[k], t->vertices[(k + 1) % 3]};
        t->visited = true;
        ExtendStrip(t->neighbours[k], t, k, 1, strip);
        RemoveTriangle(t);
        return strip;
    }

    int StripLength(Record* t, int k) {
        t->visited = true;
        int length = 1 + ProbeLength(t->neighbours[k], t, k, 1);
        t->visited = false;
        return length;
    }

    // Ties keep the lower edge, and edge 0 when no edge leads anywhere.
    int LongestEdge(Record* t) {
        int best = 0;
        int bestLength = StripLength(t, 0);
        for (int k = 1; k < 3; ++k) {
            int length = StripLength(t, k);
            if (length > bestLength) {
                best = k;
                bestLength = length;
            }
        }
        return best;
    }

    std::vector<Record> records_;
    Record* first_ = nullptr;
    Record* last_ = nullptr;
    std::vector<Strip> strips_;
    std::vector<std::uint16_t> loose_;
};

} // namespace

void ReferenceBuildStrips(std::span<const Triangle> triangles, std::size_t vertexCount,
                          std::vector<PrimitiveGroup>& output) {
    // A fresh Builder per call, since its lists are never cleared; groups are appended after
    // whatever output already holds.
    Builder().Build(triangles, vertexCount, output);
}

} // namespace torsanel::test
