#pragma once

#include "scene/RGBBitmapMaterialSceneNode.h"

namespace torsanel {

// An opaque, lit, textured material; a highlighted structure gets a translucent red overlay.
class OpenGLRGBBitmapMaterialSceneNode : public RGBBitmapMaterialSceneNode {
  public:
    // Reads the record and uploads the image with its mipmaps.
    OpenGLRGBBitmapMaterialSceneNode(InputStream& in, ISceneNode* parent);
    OpenGLRGBBitmapMaterialSceneNode(ISceneNode* parent, Color color, std::uint32_t width,
                                     std::uint32_t height, std::vector<std::uint8_t> pixels);
    ~OpenGLRGBBitmapMaterialSceneNode() override;

    void RenderShape(RenderContext& context, RenderSceneNode& node, ISceneNode& shape) override;

    unsigned Texture() const { return texture_; }

  private:
    void Upload();

    unsigned texture_ = 0;
};

class OpenGLRGBBitmapMaterialSceneNodeType final : public ISceneNodeType {
  public:
    std::unique_ptr<ISceneNode> CreateNode(InputStream& in, ISceneNode* parent) const override;
    std::uint32_t GetTypeId() const override { return 9; }
};

} // namespace torsanel
