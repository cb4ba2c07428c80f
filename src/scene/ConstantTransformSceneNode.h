#pragma once

#include "scene/ISceneNodeType.h"
#include "scene/ITransformSceneNode.h"

namespace torsanel {

// Places its subtree with a fixed affine transform (a mirror included: left and right share meshes).
class ConstantTransformSceneNode : public ITransformSceneNode {
  public:
    ConstantTransformSceneNode(InputStream& in, ISceneNode* parent);
    ConstantTransformSceneNode(ISceneNode* parent, const Matrix34& matrix);

    std::uint32_t GetTypeId() const override { return 7; }
    Matrix34 GetTransform(RenderContext&) override { return matrix_; }
    void Write(OutputStream& out) override;

  private:
    Matrix34 matrix_;
};

TORSANEL_SCENE_NODE_TYPE(ConstantTransformSceneNodeType, ConstantTransformSceneNode, 7)

} // namespace torsanel
