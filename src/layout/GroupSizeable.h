#pragma once

#include "layout/ISizeable.h"

#include <vector>

namespace torsanel {

// Gives every child the same rectangle, in the order they were added.
class GroupSizeable : public ISizeable {
  public:
    void Add(ISizeable* child) { children_.push_back(child); }

    void SetRect(const LayoutRect& r) override;

  private:
    std::vector<ISizeable*> children_;
};

} // namespace torsanel
