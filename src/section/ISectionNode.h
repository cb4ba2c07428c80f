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
};

} // namespace torsanel
