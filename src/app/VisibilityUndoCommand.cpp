/*
 * Undo and redo replay the stored visibility step. When labels were given, they write the before
 * or after copy through the labels pointer, then call changed_.
 */
#include "app/VisibilityUndoCommand.h"

namespace torsanel {

VisibilityUndoCommand::VisibilityUndoCommand(const QString& text, VisibilityStep step,
                                             std::function<void()> changed, std::optional<LabelsStep> labels)
    : QUndoCommand(text), step_(std::move(step)), labels_(std::move(labels)), changed_(std::move(changed)) {}

void VisibilityUndoCommand::undo() {
    step_.Undo();
    // labels_->labels must still point at live labels for as long as the command stays on the
    // stack.
    if (labels_)
        *labels_->labels = labels_->before;
    changed_();
}

void VisibilityUndoCommand::redo() {
    step_.Redo();
    if (labels_)
        *labels_->labels = labels_->after;
    changed_();
}

} // namespace torsanel
