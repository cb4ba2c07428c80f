#pragma once

#include "scene/IMaterialSceneNode.h"
#include "scene/ISceneNodeType.h"

namespace torsanel {

// A material drawn by an ARB vertex program. Without vertex-program support it is not available,
// so a choice that lists it passes on to its next alternative.
class ShaderSceneNode : public IMaterialSceneNode {
  public:
    ShaderSceneNode(InputStream& in, ISceneNode* parent);
    ShaderSceneNode(ISceneNode* parent, Color color, std::string program);

    std::uint32_t GetTypeId() const override { return 10; }
    bool IsAvailable() const override { return false; }
    void Write(OutputStream& out) override;
    void RenderShape(RenderContext&, RenderSceneNode&, ISceneNode&) override {}

    const std::string& Program() const { return program_; }

  private:
    std::string program_;
};

TORSANEL_SCENE_NODE_TYPE(ShaderSceneNodeType, ShaderSceneNode, 10)

} // namespace torsanel
