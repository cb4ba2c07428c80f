/*
 * Creates the selection tree's folders and entries. Each new node is kept in owned_, so it lives
 * as long as the root, and the caller gets a raw pointer to link it into the tree.
 */
#include "selection/RootSelectionNode.h"

#include "selection/SceneSelectionNode.h"

namespace torsanel {

// The root's name is never shown.
RootSelectionNode::RootSelectionNode() : GroupSelectionNode("\\") {}

SceneSelectionNode* RootSelectionNode::AddEntry(std::string name) {
    auto entry = std::make_unique<SceneSelectionNode>(std::move(name));
    SceneSelectionNode* raw = entry.get();
    // Ownership moves to owned_ first, so entries and children hold only borrowed pointers.
    owned_.push_back(std::move(entry));
    entries.push_back(raw);
    return raw;
}

GroupSelectionNode* RootSelectionNode::AddFolder(GroupSelectionNode& parent, std::string name) {
    auto folder = std::make_unique<GroupSelectionNode>(std::move(name));
    GroupSelectionNode* raw = folder.get();
    owned_.push_back(std::move(folder));
    parent.children.push_back(raw);
    return raw;
}

} // namespace torsanel
