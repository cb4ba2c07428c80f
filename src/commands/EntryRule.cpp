#include "commands/EntryRule.h"

#include "selection/SceneSelectionNode.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace torsanel {

namespace {

struct Candidate {
    SceneSelectionNode* entry;
    // Folders above its place; an entry placed twice counts at its deepest place.
    int depth;
};

// Every entry bound to node with the depth of each place, in tree order.
void Collect(ISelectionNode& folder, const ISceneNode* node, int depth, std::vector<Candidate>& out,
             std::vector<SceneSelectionNode*>& scratch) {
    for (std::uint32_t i = 0, n = folder.GetChildCount(); i < n; ++i) {
        ISelectionNode* child = folder.GetChild(i);
        if (!child)
            continue;
        if (child->GetChildCount() != 0) {
            Collect(*child, node, depth + 1, out, scratch);
            continue;
        }
        scratch.clear();
        child->CollectEntries(scratch, node);
        for (SceneSelectionNode* entry : scratch)
            out.push_back({entry, depth});
    }
}

// The same meshes, in whatever order the node list names them.
bool SameNodes(const SceneSelectionNode& a, const SceneSelectionNode& b) {
    if (a.sceneNodes.size() != b.sceneNodes.size())
        return false;
    std::vector<RenderSceneNode*> x = a.sceneNodes, y = b.sceneNodes;
    std::sort(x.begin(), x.end());
    std::sort(y.begin(), y.end());
    return x == y;
}

} // namespace

SceneSelectionNode* FindEntry(ISelectionNode& root, const ISceneNode* node) {
    if (!node)
        return nullptr;
    std::vector<Candidate> candidates;
    std::vector<SceneSelectionNode*> scratch;
    Collect(root, node, 0, candidates, scratch);
    // An entry placed twice is one candidate, at its deepest place.
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        for (std::size_t j = i + 1; j < candidates.size();) {
            if (candidates[j].entry == candidates[i].entry) {
                candidates[i].depth = std::max(candidates[i].depth, candidates[j].depth);
                candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(j));
            } else {
                ++j;
            }
        }
    }
    const Candidate* best = nullptr;
    for (const Candidate& c : candidates) {
        if (!best || c.entry->sceneNodes.size() < best->entry->sceneNodes.size()) {
            best = &c;
            continue;
        }
        // Entries of exactly the same meshes: a whole and the part that is all the model has of it
        // ("genital system" and "prostate"). The part lies deeper in the tree and says more. Otherwise
        // the first in tree order keeps a tie.
        if (c.entry->sceneNodes.size() == best->entry->sceneNodes.size() && c.depth > best->depth &&
            SameNodes(*c.entry, *best->entry))
            best = &c;
    }
    return best ? best->entry : nullptr;
}

std::string EntryNameFor(ISelectionNode& root, const ISceneNode* node) {
    const SceneSelectionNode* entry = FindEntry(root, node);
    return entry ? entry->GetName() : std::string();
}

} // namespace torsanel
