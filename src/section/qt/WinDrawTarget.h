#pragma once

#include "section/IDrawTarget.h"

class QPainter;

namespace torsanel {

// Draws the section's lines with a QPainter: one-pixel cosmetic pens in the structure's colour, or
// the highlight colour. A widget's painter already draws into Qt's back buffer, so the picture
// reaches the screen whole and without flicker; Present has nothing left to do.
class WinDrawTarget : public IDrawTarget {
  public:
    // The painter is active on a device of width x height pixels.
    WinDrawTarget(QPainter& painter, std::int32_t targetWidth, std::int32_t targetHeight);

    void DrawPixelLine(PixelPoint a, PixelPoint b) override;
    // Fills the whole target with white.
    void Clear() override;
    void Present() override {}
    void SetColour(bool highlighted, Colour colour) override;

    static constexpr Colour kHighlightColour{255, 128, 128};

  private:
    QPainter& painter_;
};

} // namespace torsanel
