#pragma once

#include "scene/ISceneNode.h"

#include <array>
#include <memory>
#include <string>

namespace torsanel {

// A scene of four copies of one model side by side along x, each read from the file anew, drawn as
// one: BodyParts3D four times is a 10.6 million triangle model.
class FourBodies final : public ISceneNode {
  public:
    // Reads the model file four times with the current context; null with error set on failure.
    static std::unique_ptr<FourBodies> Read(const std::string& modelFile, std::string& error);

    std::uint32_t GetChildCount() const override { return 4; }
    ISceneNode* GetChild(std::uint32_t index) const override { return copies_[index].get(); }
    BoundingBox GetBounds(RenderContext& context) override;
    void Draw(RenderContext& context) override;

  private:
    FourBodies() : ISceneNode(nullptr) {}
    Vec3 Offset(std::size_t copy) const;

    std::array<std::unique_ptr<ISceneNode>, 4> copies_;
    float spacing_ = 0.0f;
};

// The model in dir (its Torsanel.TND), or four copies of it, read with the current context; the
// program ends with the reader's message when it cannot be read.
std::unique_ptr<ISceneNode> ReadBenchModel(const std::string& dir, bool four);

} // namespace torsanel
