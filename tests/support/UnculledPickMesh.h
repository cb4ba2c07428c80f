#pragma once

#include "scene/IGraphicsCalls.h"
#include "scene/RenderContext.h"
#include "scene/SceneNodeTypeRegistry.h"
#include "view3d/gl/GlSwitches.h"
#include "view3d/gl/OpenGLGraphicsCalls.h"
#include "view3d/gl/OpenGLMeshShapeDLSceneNode.h"

#include <memory>

namespace torsanel::test {

// The viewer's mesh, which a pick may also draw without skipping it when its box misses the picked
// pixel, so that tests and benchmarks compare picks with and without the skip on one model. Register
// it after the OpenGL node types and before the model is read.
class UnculledPickMesh final : public OpenGLMeshShapeDLSceneNode {
  public:
    using OpenGLMeshShapeDLSceneNode::OpenGLMeshShapeDLSceneNode;

    // Off: a pick draws every mesh, as it would without the skip.
    static inline bool cullPicks = true;

    void Draw(RenderContext& context) override {
        if (cullPicks || context.mode != ModePick) {
            OpenGLMeshShapeDLSceneNode::Draw(context);
            return;
        }
        SetSwitch(context, CullFaceOn, true);
        DrawList(context.gl ? *context.gl : OpenGLGraphicsCalls::Instance(), kFullDetail);
        ISceneNode::Draw(context);
    }
};

class UnculledPickMeshType final : public ISceneNodeType {
  public:
    std::unique_ptr<ISceneNode> CreateNode(InputStream& in, ISceneNode* parent) const override {
        return std::make_unique<UnculledPickMesh>(in, parent);
    }
    std::uint32_t GetTypeId() const override { return 8; }
};

inline void RegisterUnculledPickMeshes() {
    static const UnculledPickMeshType type;
    RegisterSceneNodeType(type);
}

} // namespace torsanel::test
