#pragma once

#include "layout/LayoutRect.h"

namespace torsanel {

// An item of the layout tree. Items never own their children; the application keeps the whole tree
// for the program's lifetime.
class ISizeable {
  public:
    ISizeable() = default;
    ISizeable(const ISizeable&) = delete;
    ISizeable& operator=(const ISizeable&) = delete;
    virtual ~ISizeable() = default;

    // Places the item and its children inside r. Windows only move at the next FlushLayout.
    virtual void SetRect(const LayoutRect& r) = 0;

    const LayoutRect& GetRect() const { return rect; }

  protected:
    // The last rectangle the item was given, in the client coordinates of its windows' parent.
    // Groups keep none.
    LayoutRect rect;
};

} // namespace torsanel
