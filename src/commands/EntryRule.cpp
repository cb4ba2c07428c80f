#include "commands/EntryRule.h"

#include "selection/SceneSelectionNode.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace torsanel {

namespace {

// An entry bound to the node, with the folders above each of its places, from the top down.
struct Candidate {
    SceneSelectionNode* entry;
    std::vector<std::vector<const ISelectionNode*>> places;
};

// Every entry bound to node with its places, in tree order; an entry placed twice is one candidate.
void Collect(ISelectionNode& folder, const ISceneNode* node, std::vector<const ISelectionNode*>& path,
             std::vector<Candidate>& out, std::vector<SceneSelectionNode*>& scratch) {
    for (std::uint32_t i = 0, n = folder.GetChildCount(); i < n; ++i) {
        ISelectionNode* child = folder.GetChild(i);
        if (!child)
            continue;
        if (child->GetChildCount() != 0) {
            path.push_back(child);
            Collect(*child, node, path, out, scratch);
            path.pop_back();
            continue;
        }
        scratch.clear();
        child->CollectEntries(scratch, node);
        for (SceneSelectionNode* entry : scratch) {
            auto known = std::find_if(out.begin(), out.end(),
                                      [entry](const Candidate& c) { return c.entry == entry; });
            if (known == out.end())
                known = out.insert(out.end(), Candidate{entry, {}});
            known->places.push_back(path);
        }
    }
}

// The same meshes, in whatever order the node list names them.
bool SameNodes(const SceneSelectionNode& a, const SceneSelectionNode& b) {
    if (a.sceneNodes.size() != b.sceneNodes.size())
        return false;
    // Most entries hold a few meshes: look each up, with no copies.
    if (a.sceneNodes.size() <= 8) {
        const auto within = [](const SceneSelectionNode& x, const SceneSelectionNode& y) {
            return std::all_of(x.sceneNodes.begin(), x.sceneNodes.end(), [&y](const RenderSceneNode* n) {
                return std::find(y.sceneNodes.begin(), y.sceneNodes.end(), n) != y.sceneNodes.end();
            });
        };
        return within(a, b) && within(b, a);
    }
    std::vector<RenderSceneNode*> x = a.sceneNodes, y = b.sceneNodes;
    std::sort(x.begin(), x.end());
    std::sort(y.begin(), y.end());
    return x == y;
}

// Whether a lies in a folder that whole stands for: a whole with parts is placed in a folder of its
// own name beside them ("genital system" in the folder "genital system", with "prostate").
bool Within(const Candidate& a, const Candidate& whole) {
    const std::string name = whole.entry->GetName();
    for (const std::vector<const ISelectionNode*>& place : whole.places) {
        if (place.empty() || place.back()->GetName() != name)
            continue;
        const ISelectionNode* own = place.back();
        for (const std::vector<const ISelectionNode*>& other : a.places) {
            if (std::find(other.begin(), other.end(), own) != other.end())
                return true;
        }
    }
    return false;
}

// The depth of its deepest place.
std::size_t Depth(const Candidate& c) {
    std::size_t depth = 0;
    for (const std::vector<const ISelectionNode*>& place : c.places)
        depth = std::max(depth, place.size());
    return depth;
}

// Of two entries of the same meshes, whether a says more: it lies within the folder b stands for, or,
// neither within the other, it lies deeper in the tree.
bool MoreSpecific(const Candidate& a, const Candidate& b) {
    const bool aInB = Within(a, b), bInA = Within(b, a);
    if (aInB != bInA)
        return aInB;
    return Depth(a) > Depth(b);
}

} // namespace

SceneSelectionNode* FindEntry(ISelectionNode& root, const ISceneNode* node) {
    if (!node)
        return nullptr;
    // The fewest scene nodes; the first in tree order keeps a tie.
    std::vector<SceneSelectionNode*> entries;
    root.CollectEntries(entries, node);
    SceneSelectionNode* fewest = nullptr;
    for (SceneSelectionNode* entry : entries) {
        if (!fewest || entry->sceneNodes.size() < fewest->sceneNodes.size())
            fewest = entry;
    }
    // Entries of exactly the same meshes: a whole and the part that is all the model has of it. The
    // part says more. Entries of other meshes, however deep, do not count against the tree order. Only
    // then are the places of the entries needed: this runs on every move of the pointer.
    const bool tie = std::any_of(entries.begin(), entries.end(), [fewest](const SceneSelectionNode* entry) {
        return entry != fewest && SameNodes(*entry, *fewest);
    });
    if (!tie)
        return fewest;
    std::vector<Candidate> candidates;
    std::vector<const ISelectionNode*> path;
    std::vector<SceneSelectionNode*> scratch;
    Collect(root, node, path, candidates, scratch);
    const Candidate* best = nullptr;
    for (const Candidate& c : candidates) {
        if (c.entry == fewest)
            best = &c;
    }
    if (!best)
        return fewest;
    for (const Candidate& c : candidates) {
        if (&c != best && SameNodes(*c.entry, *fewest) && MoreSpecific(c, *best))
            best = &c;
    }
    return best->entry;
}

std::string EntryNameFor(ISelectionNode& root, const ISceneNode* node) {
    const SceneSelectionNode* entry = FindEntry(root, node);
    return entry ? entry->GetName() : std::string();
}

} // namespace torsanel
