#pragma once

#include "section/IDrawTarget.h"

#include <vector>

namespace torsanel {

// Draws nothing: records, in drawing order, every structure with a line within the tolerance of the
// test point, each at most once per BeginNode; and the last structure whose filled region holds the
// test point, which is the one on top in the picture.
class HitTestDrawTarget : public IDrawTarget {
  public:
    HitTestDrawTarget(std::int32_t targetWidth, std::int32_t targetHeight, PixelPoint testPoint,
                      std::int32_t tolerance);

    void DrawPixelLine(PixelPoint a, PixelPoint b) override;
    void Clear() override {}
    void Present() override {}
    void BeginNode(const ISceneNode* node) override {
        currentNode_ = node;
        announcedNode_ = node;
    }
    void SetColour(bool, Colour) override {}
    void FillPixelLoops(const PixelLoops& loops) override;

    const std::vector<const ISceneNode*>& Hits() const { return hits_; }
    // The first structure recorded, or null.
    const ISceneNode* First() const { return hits_.empty() ? nullptr : hits_.front(); }
    // The structure under the test point: near an outline the first structure recorded, else the
    // filled region drawn last there (the innermost), else null.
    const ISceneNode* Picked() const { return hits_.empty() ? filledNode_ : hits_.front(); }

  private:
    std::vector<const ISceneNode*> hits_;
    // Null once the announced node is recorded, so its other lines are not tested.
    const ISceneNode* currentNode_ = nullptr;
    const ISceneNode* announcedNode_ = nullptr;
    const ISceneNode* filledNode_ = nullptr;
    std::int64_t toleranceSquared_;
    PixelPoint testPoint_;
};

} // namespace torsanel
