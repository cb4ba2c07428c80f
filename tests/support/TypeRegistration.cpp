/*
 * Registers node types for tests: the plain set that needs no graphics, or a shader node type
 * whose nodes always report themselves available.
 */
#include "support/TypeRegistration.h"

#include "scene/ISceneNodeType.h"
#include "scene/SceneNodeTypeRegistry.h"
#include "scene/ShaderSceneNode.h"

namespace torsanel::test {

namespace {

class AvailableShaderSceneNode final : public ShaderSceneNode {
  public:
    using ShaderSceneNode::ShaderSceneNode;
    bool IsAvailable() const override { return true; }
};

TORSANEL_SCENE_NODE_TYPE(AvailableShaderSceneNodeType, AvailableShaderSceneNode, 10)

} // namespace

void RegisterPlainTypes() {
    RegisterBaseSceneNodeTypes();
    RegisterPlainMeshSceneNodeType();
}

void RegisterAvailableShaderType() {
    // A static object lives for the rest of the process, so every call registers the same object.
    static const AvailableShaderSceneNodeType type;
    RegisterSceneNodeType(type);
}

} // namespace torsanel::test
