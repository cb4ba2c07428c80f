#pragma once

#include <cstddef>
#include <vector>

namespace torsanel {

class ISceneNode;
class RenderSceneNode;

// Every render scene node of one scene, each once, in walk order (definitions in non-render subtrees
// and collection members included): the nodes whose state a visibility snapshot records. Made once
// per scene, so a snapshot is a plain pass over an array; it must not outlive the scene.
class RenderNodeList {
  public:
    explicit RenderNodeList(ISceneNode& sceneRoot);
    RenderNodeList(const RenderNodeList&) = delete;
    RenderNodeList& operator=(const RenderNodeList&) = delete;

    const std::vector<RenderSceneNode*>& Nodes() const { return nodes_; }
    std::size_t size() const { return nodes_.size(); }

  private:
    std::vector<RenderSceneNode*> nodes_;
};

} // namespace torsanel
