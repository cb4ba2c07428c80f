#pragma once

#include "selection/NameTable.h"

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

namespace torsanel {

class ISceneNode;
class RenderSceneNode;

// Render scene nodes by name. Built from a scene root, used once and dropped; it must not outlive
// the scene.
class SceneNameIndex {
  public:
    using Item = std::pair<std::string_view, RenderSceneNode*>;

    // Walks the tree depth first; a NonRender subtree is not entered, and of several render nodes
    // with one name the last in walk order wins.
    explicit SceneNameIndex(ISceneNode& sceneRoot);

    // Null when no indexed node has that name.
    RenderSceneNode* Find(std::string_view name) const { return byName_.Find(nullptr, name); }
    // Every indexed node with its own name, in ascending unsigned byte order of the names (a name
    // before its extensions): the order of visibility set files. Only saving needs it, so it is
    // sorted then.
    std::vector<Item> Ordered() const;
    // Calls f(node) for every indexed node, in no particular order.
    template <class F> void ForEach(F f) const { byName_.ForEach(f); }
    std::size_t size() const { return byName_.size(); }

  private:
    static void Walk(ISceneNode& node, std::vector<RenderSceneNode*>& walked);

    NameTable<RenderSceneNode> byName_;
};

} // namespace torsanel
