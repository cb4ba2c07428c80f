#pragma once

#include "section/IDrawTarget.h"

#include <QBrush>
#include <QPen>

class QPainter;

namespace torsanel {

// Draws the section with a QPainter: every closed region filled in its structure's colour, outlines
// in a darker shade of it, so pale structures (bone) still show an edge on white; the selection in the
// highlight colours. A widget's painter already draws into Qt's back buffer, so the picture reaches
// the screen whole and without flicker; Present has nothing left to do.
class WinDrawTarget : public IDrawTarget {
  public:
    // The painter is active on a device of width x height pixels.
    WinDrawTarget(QPainter& painter, std::int32_t targetWidth, std::int32_t targetHeight);

    void DrawPixelLine(PixelPoint a, PixelPoint b) override;
    // Fills the whole target with white.
    void Clear() override;
    void Present() override {}
    void SetColour(bool highlighted, Colour colour) override;
    void SetFillColour(bool highlighted, Colour colour) override;
    void FillPixelLoops(const PixelLoops& loops) override;

    // The outline of a structure of colour c: darker than its fill.
    static Colour OutlineShade(Colour c);
    // The selection: filled in the highlight colour, outlined in a strong red two pixels wide.
    static constexpr Colour kHighlightColour{255, 128, 128};
    static constexpr Colour kHighlightOutline{210, 0, 0};

  private:
    QPainter& painter_;
    QBrush fill_;
};

} // namespace torsanel
