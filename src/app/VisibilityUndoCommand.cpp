#include "app/VisibilityUndoCommand.h"

namespace torsanel {

VisibilityUndoCommand::VisibilityUndoCommand(const QString& text, VisibilityStep step,
                                             std::function<void()> changed)
    : QUndoCommand(text), step_(std::move(step)), changed_(std::move(changed)) {}

void VisibilityUndoCommand::undo() {
    step_.Undo();
    changed_();
}

void VisibilityUndoCommand::redo() {
    step_.Redo();
    changed_();
}

} // namespace torsanel
