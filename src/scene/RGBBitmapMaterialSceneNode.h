#pragma once

#include "scene/IMaterialSceneNode.h"
#include "scene/ISceneNodeType.h"

namespace torsanel {

// An opaque material with an RGB texture. Rows of width x 3 bytes, no padding; the first row is the
// row at texture coordinate v = 0. This class holds the data; the OpenGL layer draws it.
class RGBBitmapMaterialSceneNode : public IMaterialSceneNode {
  public:
    RGBBitmapMaterialSceneNode(InputStream& in, ISceneNode* parent);
    RGBBitmapMaterialSceneNode(ISceneNode* parent, Color color, std::uint32_t width, std::uint32_t height,
                               std::vector<std::uint8_t> pixels);

    std::uint32_t GetTypeId() const override { return 9; }
    void Write(OutputStream& out) override;
    void RenderShape(RenderContext&, RenderSceneNode&, ISceneNode&) override {}

    std::uint32_t Width() const { return width_; }
    std::uint32_t Height() const { return height_; }
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }

  private:
    std::uint32_t width_ = 0;
    std::uint32_t height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

TORSANEL_SCENE_NODE_TYPE(RGBBitmapMaterialSceneNodeType, RGBBitmapMaterialSceneNode, 9)

} // namespace torsanel
