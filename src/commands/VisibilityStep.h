#pragma once

#include "commands/VisibilitySnapshot.h"

#include <optional>
#include <utility>

namespace torsanel {

// One undoable change of visibility: the whole state before and after one user action, however many
// structures it touched. Restoring is idempotent, so a redo of the state already in force (as
// QUndoStack::push does) changes nothing.
struct VisibilityStep {
    VisibilitySnapshot before;
    VisibilitySnapshot after;

    void Undo() const { before.Restore(); }
    void Redo() const { after.Restore(); }
};

// Runs action between two captures of nodes and answers the step it made; none when it changed
// nothing, so a Show All with everything shown leaves no empty step behind.
template <class Action>
std::optional<VisibilityStep> RecordVisibilityStep(const RenderNodeList& nodes, Action&& action) {
    VisibilitySnapshot before = VisibilitySnapshot::Capture(nodes);
    std::forward<Action>(action)();
    VisibilitySnapshot after = VisibilitySnapshot::Capture(nodes);
    if (before == after)
        return std::nullopt;
    return VisibilityStep{std::move(before), std::move(after)};
}

} // namespace torsanel
