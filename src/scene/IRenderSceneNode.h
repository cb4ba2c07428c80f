#pragma once

#include "scene/ISceneNode.h"

namespace torsanel {

// Marks a node that draws something the user sees.
class IRenderSceneNode : public ISceneNode {
  public:
    SceneNodeKind GetKind() const override { return SceneNodeKind::Render; }

  protected:
    using ISceneNode::ISceneNode;
};

} // namespace torsanel
