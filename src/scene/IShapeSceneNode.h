#pragma once

#include "scene/ISceneNode.h"

namespace torsanel {

// Geometry, drawn through the render nodes that name it.
class IShapeSceneNode : public ISceneNode {
  public:
    SceneNodeKind GetKind() const override { return SceneNodeKind::Shape; }

  protected:
    using ISceneNode::ISceneNode;
};

} // namespace torsanel
