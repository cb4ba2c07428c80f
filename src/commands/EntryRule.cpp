#include "commands/EntryRule.h"

#include "selection/SceneSelectionNode.h"

#include <vector>

namespace torsanel {

SceneSelectionNode* FindEntry(ISelectionNode& root, const ISceneNode* node) {
    if (!node)
        return nullptr;
    std::vector<SceneSelectionNode*> entries;
    root.CollectEntries(entries, node);
    SceneSelectionNode* best = nullptr;
    for (SceneSelectionNode* entry : entries) {
        // Strictly fewer, so the first in tree order keeps a tie.
        if (!best || entry->sceneNodes.size() < best->sceneNodes.size())
            best = entry;
    }
    return best;
}

std::string EntryNameFor(ISelectionNode& root, const ISceneNode* node) {
    const SceneSelectionNode* entry = FindEntry(root, node);
    return entry ? entry->GetName() : std::string();
}

} // namespace torsanel
