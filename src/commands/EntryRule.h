#pragma once

#include <string>

namespace torsanel {

class ISceneNode;
class ISelectionNode;
class SceneSelectionNode;

// Which structure a picked scene node belongs to, for every pane: the most specific entry bound to
// node, the one with the fewest scene nodes. Of entries with exactly the same scene nodes, a whole and
// its part, the part: the one inside the folder the other stands for (a folder of its name holding it),
// else the deepest in the tree (an entry placed twice counts at its deepest place). Otherwise the first
// in tree order keeps a tie. Only entries placed under root count. Null when none is bound to it (also
// for a null node).
SceneSelectionNode* FindEntry(ISelectionNode& root, const ISceneNode* node);

// The name of FindEntry's entry, as bytes (a pane shows it through NameToText); empty when there is
// none.
std::string EntryNameFor(ISelectionNode& root, const ISceneNode* node);

} // namespace torsanel
