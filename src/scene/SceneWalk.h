#pragma once

#include <vector>

namespace torsanel {

class ISceneNode;

// Every node the tree under root owns, root first, parents before their children: children and
// collection members alike, definitions in non-render subtrees included.
std::vector<ISceneNode*> AllNodes(ISceneNode& root);

} // namespace torsanel
