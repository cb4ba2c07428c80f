#pragma once

#include "selection/GroupSelectionNode.h"

#include <memory>

namespace torsanel {

// The top of the selection tree. It owns every folder and entry made through it, so the tree is
// freed with the root while folders and entries may stand in several places.
class RootSelectionNode : public GroupSelectionNode {
  public:
    RootSelectionNode();

    // Makes an entry and appends it to entries; it stands in no folder yet.
    SceneSelectionNode* AddEntry(std::string name);
    // Makes a folder and appends it to parent's children.
    GroupSelectionNode* AddFolder(GroupSelectionNode& parent, std::string name);

    // Every entry made, in file order, whether placed in a folder or not (list mode and search).
    std::vector<SceneSelectionNode*> entries;

  private:
    std::vector<std::unique_ptr<ISelectionNode>> owned_;
};

} // namespace torsanel
