#pragma once

#include <span>
#include <string>
#include <vector>

namespace torsanel {

class ISelectionNode;
class RootSelectionNode;

// Structures named as a view file names them: each structure's name as the list shows it, in UTF-8
// (ViewFileName), and back.

// Every entry whose structures are all shown, in the order of the node list, each name once. Shown
// again by name, they give back every render node these entries hold.
std::vector<std::string> ShownEntryNames(const RootSelectionNode& root);

// The names of nodes, in their order.
std::vector<std::string> NamesOf(std::span<ISelectionNode* const> nodes);

struct ResolvedNames {
    // In the order of the names; a name stands for every entry that has it.
    std::vector<ISelectionNode*> nodes;
    // The names that match nothing, each once, in their order.
    std::vector<std::string> unknown;
};

// The entries (and, with folders, also the folders of the tree) that names name.
ResolvedNames ResolveNames(const RootSelectionNode& root, const std::vector<std::string>& names,
                           bool folders);

} // namespace torsanel
