#pragma once

#include <QString>
#include <QUndoStack>

#include <functional>

class QAction;

namespace torsanel {

class StructureCommands;
class StructureLabels;

// Every change of what is shown (visibility, see-through, labels) that the user can take back, one
// step per action, whatever started it: menus, keys, the list's check boxes, a set or view file.
class UndoSteps {
  public:
    // labels are the program's labels; changed runs after every change and every undo or redo (the
    // panes redrawn).
    UndoSteps(StructureLabels& labels, std::function<void()> changed);
    ~UndoSteps();
    UndoSteps(const UndoSteps&) = delete;
    UndoSteps& operator=(const UndoSteps&) = delete;

    // The commands' node list the steps record; set once the node list is read.
    void UseCommands(StructureCommands* commands) { commands_ = commands; }
    // action runs, and what it changed becomes one step named text ("Hide Others"); an action that
    // changed nothing leaves no step. changed runs after, also without a change.
    void Change(const QString& text, const std::function<void()>& action);
    // The Edit menu's Undo and Redo follow the stack: their texts name the step, and they are off when
    // there is none.
    void FollowIn(QAction* undo, QAction* redo, QObject* context);
    QUndoStack& stack() { return stack_; }

  private:
    StructureLabels& labels_;
    std::function<void()> changed_;
    StructureCommands* commands_ = nullptr;
    QUndoStack stack_;
};

} // namespace torsanel
