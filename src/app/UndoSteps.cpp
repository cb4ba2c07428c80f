/*
 * Turns each user action into at most one QUndoStack command holding the visibility and label
 * changes it made. Change copies the labels, lets RecordVisibilityStep run the action against the
 * commands' node list, and pushes a VisibilityUndoCommand. UseCommands must have been called
 * before any Change, since commands_ is dereferenced there.
 */
#include "app/UndoSteps.h"

#include "app/VisibilityUndoCommand.h"
#include "commands/StructureCommands.h"
#include "commands/StructureLabels.h"
#include "commands/VisibilityStep.h"

#include <QAction>

#include <optional>

namespace torsanel {

UndoSteps::UndoSteps(StructureLabels& labels, std::function<void()> changed)
    : labels_(labels), changed_(std::move(changed)) {}

// Its steps refer to the commands' node list: they go first.
UndoSteps::~UndoSteps() {
    stack_.clear();
}

void UndoSteps::Change(const QString& text, const std::function<void()>& action) {
    const StructureLabels labelsBefore = labels_;
    std::optional<VisibilityStep> step = RecordVisibilityStep(commands_->Nodes(), action);
    std::optional<LabelsStep> labels;
    if (!(labels_ == labelsBefore)) {
        labels = LabelsStep{labelsBefore, labels_, &labels_};
        // A change to the labels alone still needs a visibility step for the command, so one is
        // made whose before and after are the same snapshot.
        if (!step) {
            const VisibilitySnapshot now = commands_->Capture();
            step = VisibilityStep{now, now};
        }
    }
    if (step)
        stack_.push(new VisibilityUndoCommand(text, std::move(*step), changed_, labels));
    // Also without a change: a check box the list turned over shows the flags again.
    changed_();
}

void UndoSteps::FollowIn(QAction* undo, QAction* redo, QObject* context) {
    const auto follow = [this, undo, redo] {
        undo->setEnabled(stack_.canUndo());
        redo->setEnabled(stack_.canRedo());
        undo->setText(stack_.canUndo() ? QStringLiteral("Undo ") + stack_.undoText()
                                       : QStringLiteral("Undo"));
        redo->setText(stack_.canRedo() ? QStringLiteral("Redo ") + stack_.redoText()
                                       : QStringLiteral("Redo"));
    };
    // The connection ends when context is destroyed; the follow() call right after it sets up the
    // actions before the first index change.
    QObject::connect(&stack_, &QUndoStack::indexChanged, context, follow);
    follow();
}

} // namespace torsanel
