/*
 * Converts between selection nodes and the names that view files use for them. ShownEntryNames and
 * NamesOf write names from the tree. ResolveNames reads names back: it builds one name-to-nodes
 * map over the root's entries, and optionally over the folders too, then looks each requested name
 * up. Both directions pass names through ViewFileName, so that written names match on reading.
 */
#include "commands/StructureNames.h"

#include "scene/RenderSceneNode.h"
#include "selection/RootSelectionNode.h"
#include "selection/SceneSelectionNode.h"
#include "viewfile/ViewFileName.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace torsanel {

namespace {

bool AllShown(const SceneSelectionNode& entry) {
    // An entry with no render nodes does not count as shown, so it is never written as visible.
    return !entry.sceneNodes.empty() &&
           std::all_of(entry.sceneNodes.begin(), entry.sceneNodes.end(),
                       [](const RenderSceneNode* node) { return node->visible; });
}

// Every folder under node, depth-first.
void CollectFolders(const ISelectionNode& node, std::vector<ISelectionNode*>& folders) {
    for (std::uint32_t i = 0, n = node.GetChildCount(); i < n; ++i) {
        ISelectionNode* child = node.GetChild(i);
        // A child is a folder if it has children or is not an entry. A childless entry is a leaf
        // and is neither collected nor walked.
        if (child->GetChildCount() != 0 || !dynamic_cast<SceneSelectionNode*>(child)) {
            folders.push_back(child);
            CollectFolders(*child, folders);
        }
    }
}

} // namespace

std::vector<std::string> ShownEntryNames(const RootSelectionNode& root) {
    std::vector<std::string> names;
    std::unordered_set<std::string> seen;
    for (const SceneSelectionNode* entry : root.entries) {
        if (AllShown(*entry)) {
            std::string name = ViewFileName(entry->GetName());
            // Entries may share a name. Only the first is written, and resolving that name later
            // brings back all of them.
            if (seen.insert(name).second)
                names.push_back(std::move(name));
        }
    }
    return names;
}

std::vector<std::string> NamesOf(std::span<ISelectionNode* const> nodes) {
    std::vector<std::string> names;
    names.reserve(nodes.size());
    for (const ISelectionNode* node : nodes)
        names.push_back(ViewFileName(node->GetName()));
    return names;
}

ResolvedNames ResolveNames(const RootSelectionNode& root, const std::vector<std::string>& names,
                           bool folders) {
    // One pass over the model, then one look-up per name: a view may name thousands of structures.
    std::unordered_map<std::string, std::vector<ISelectionNode*>> byName;
    for (SceneSelectionNode* entry : root.entries)
        byName[ViewFileName(entry->GetName())].push_back(entry);
    if (folders) {
        std::vector<ISelectionNode*> all;
        CollectFolders(root, all);
        for (ISelectionNode* folder : all) {
            std::vector<ISelectionNode*>& nodes = byName[ViewFileName(folder->GetName())];
            // A node already listed under this name is not added a second time.
            if (std::find(nodes.begin(), nodes.end(), folder) == nodes.end())
                nodes.push_back(folder);
        }
    }
    ResolvedNames resolved;
    std::unordered_set<std::string> missing;
    for (const std::string& name : names) {
        const auto found = byName.find(name);
        if (found == byName.end() || found->second.empty()) {
            // A missing name is reported once, however often it repeats.
            if (missing.insert(name).second)
                resolved.unknown.push_back(name);
            continue;
        }
        // Nodes are not made distinct here, so a name given twice adds its nodes twice.
        resolved.nodes.insert(resolved.nodes.end(), found->second.begin(), found->second.end());
    }
    return resolved;
}

} // namespace torsanel
