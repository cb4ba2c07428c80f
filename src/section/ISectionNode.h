#pragma once

namespace torsanel {

class IDrawTarget;
struct SectionPlane;

// The stored cut of one structure.
class ISectionNode {
  public:
    ISectionNode() = default;
    virtual ~ISectionNode() = default;
    ISectionNode(const ISectionNode&) = delete;
    ISectionNode& operator=(const ISectionNode&) = delete;

    virtual bool IsVisible() const = 0;
    virtual bool IsHighlighted() const = 0;
    // Draws the cut projected into plane, which may be the cutting plane moved within itself (a pan).
    virtual void DrawSection(IDrawTarget& target, const SectionPlane& plane) const = 0;
    // Fills the closed loops of the cut, projected the same way; a cut without loops fills nothing.
    virtual void FillSection(IDrawTarget& /*target*/, const SectionPlane& /*plane*/) const {}
    // The area of the largest filled loop in square model units: larger regions are filled first, so
    // that the smaller ones inside them stay in view.
    virtual double FillArea() const { return 0.0; }
};

} // namespace torsanel
