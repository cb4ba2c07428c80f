#pragma once

#include "commands/StructureLabels.h"
#include "commands/VisibilityStep.h"

#include <QUndoCommand>

#include <functional>
#include <optional>

namespace torsanel {

// The labels before and after one user action, and where they live.
struct LabelsStep {
    StructureLabels before;
    StructureLabels after;
    StructureLabels* labels = nullptr;
};

// One user action's change of what is shown (visibility, see-through and labels) on the undo stack.
// Its text names the action ("Hide Others"), which the Edit menu shows as "Undo Hide Others". After
// undoing or redoing it tells the application, which redraws every pane.
class VisibilityUndoCommand : public QUndoCommand {
  public:
    VisibilityUndoCommand(const QString& text, VisibilityStep step, std::function<void()> changed,
                          std::optional<LabelsStep> labels = {});

    void undo() override;
    // Also runs when the command is pushed: the action has run already, and restoring the state it
    // left changes nothing.
    void redo() override;

  private:
    VisibilityStep step_;
    std::optional<LabelsStep> labels_;
    std::function<void()> changed_;
};

} // namespace torsanel
