#pragma once

#include "commands/VisibilityStep.h"

#include <QUndoCommand>

#include <functional>

namespace torsanel {

// One user action's change of visibility on the undo stack. Its text names the action ("Hide
// Others"), which the Edit menu shows as "Undo Hide Others". After undoing or redoing it tells the
// application, which redraws every pane.
class VisibilityUndoCommand : public QUndoCommand {
  public:
    VisibilityUndoCommand(const QString& text, VisibilityStep step, std::function<void()> changed);

    void undo() override;
    // Also runs when the command is pushed: the action has run already, and restoring the state it
    // left changes nothing.
    void redo() override;

  private:
    VisibilityStep step_;
    std::function<void()> changed_;
};

} // namespace torsanel
