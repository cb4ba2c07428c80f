#pragma once

#include <QRect>

namespace torsanel {

// What the main window passes on: its menu commands and the size of its client area.
class ICommandHandler {
  public:
    virtual ~ICommandHandler() = default;
    // id is one of CommandId; other ids do nothing.
    virtual void OnCommand(int id) = 0;
    // The client area (below the menu bar) has a new size; rect is in its own coordinates.
    virtual void OnClientResize(const QRect& rect) = 0;
};

} // namespace torsanel
