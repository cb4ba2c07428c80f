#pragma once

#include <array>
#include <cstdint>

namespace torsanel {

class ISceneNode;
struct PixelLoops;

// A point in the section plane's own coordinates: s to the right, t upwards, in model units.
struct PlanePoint {
    float s = 0.0f;
    float t = 0.0f;
};

// A pixel of a draw target: x to the right, y downwards.
struct PixelPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

// Where the section view's lines go: a picture (WinDrawTarget) or a hit test (HitTestDrawTarget).
// Both map plane points to pixels the same way, so drawing and picking agree pixel for pixel.
class IDrawTarget {
  public:
    using Colour = std::array<std::uint8_t, 3>;

    IDrawTarget(std::int32_t targetWidth, std::int32_t targetHeight)
        : width(targetWidth), height(targetHeight) {}
    virtual ~IDrawTarget() = default;
    IDrawTarget(const IDrawTarget&) = delete;
    IDrawTarget& operator=(const IDrawTarget&) = delete;

    // Maps both ends to pixels and draws the line between them.
    void DrawLine(PlanePoint a, PlanePoint b);
    // Plane point (0, 0) lands on pixel (width / 2, height / 2); scale pixels per model unit.
    PixelPoint ToPixel(PlanePoint p) const;

    virtual void DrawPixelLine(PixelPoint a, PixelPoint b) = 0;
    virtual void Clear() = 0;
    virtual void Present() = 0;
    // Announces the structure whose lines follow.
    virtual void BeginNode(const ISceneNode*) {}
    virtual void SetColour(bool highlighted, Colour colour) = 0;
    // The closed loops of a structure's cut are filled, before any outline is drawn: first the colour
    // of the fill (the structure's, or the highlight), then the loops, by the even-odd rule.
    virtual void SetFillColour(bool /*highlighted*/, Colour /*colour*/) {}
    virtual void FillPixelLoops(const PixelLoops& /*loops*/) {}

    void SetScale(float s) { scale = s; }

    std::int32_t width;
    std::int32_t height;
    // Pixels per model unit.
    float scale = 1.0f;
};

} // namespace torsanel
