#pragma once

#include "scene/ISceneNode.h"

#include <array>

namespace torsanel {

class RenderSceneNode;

// Decides how a shape is drawn; the cross-section view draws with its colour.
class IMaterialSceneNode : public ISceneNode {
  public:
    using Color = std::array<std::uint8_t, 3>;

    SceneNodeKind GetKind() const override { return SceneNodeKind::Material; }
    // Draws shape on behalf of node (whose transform and pick name are loaded), or queues it.
    virtual void RenderShape(RenderContext& context, RenderSceneNode& node, ISceneNode& shape) = 0;
    // Red, green, blue.
    virtual Color GetColor() const { return color_; }

  protected:
    // Reads the colour that begins every material record, after the common part.
    IMaterialSceneNode(InputStream& in, ISceneNode* parent);
    IMaterialSceneNode(ISceneNode* parent, Color color) : ISceneNode(parent), color_(color) {}
    void WriteColor(OutputStream& out) const;

  private:
    Color color_{};
};

} // namespace torsanel
