#pragma once

#include "scene/ShaderSceneNode.h"

namespace torsanel {

// A translucent material whose vertex colours come from an ARB vertex program. It is drawn in the
// deferred pass, after all opaque geometry, without writing depth; it is never picked.
class OpenGLVertexShaderMaterialSceneNode : public ShaderSceneNode {
  public:
    OpenGLVertexShaderMaterialSceneNode(InputStream& in, ISceneNode* parent);
    OpenGLVertexShaderMaterialSceneNode(ISceneNode* parent, Color color, std::string program);
    ~OpenGLVertexShaderMaterialSceneNode() override;

    bool IsAvailable() const override { return true; }
    void RenderShape(RenderContext& context, RenderSceneNode& node, ISceneNode& shape) override;

    unsigned ProgramName() const { return program_; }

  private:
    void CompileProgram();

    unsigned program_ = 0;
};

class OpenGLVertexShaderMaterialSceneNodeType final : public ISceneNodeType {
  public:
    std::unique_ptr<ISceneNode> CreateNode(InputStream& in, ISceneNode* parent) const override;
    std::uint32_t GetTypeId() const override { return 10; }
};

} // namespace torsanel
