#pragma once

#include "commands/StructureCommand.h"

#include <QPoint>

#include <optional>
#include <span>

class QAction;
class QMenu;
class QWidget;

namespace torsanel {

// The context menu of every pane, built from the one command table: the rows offered at place
// (OverStructure or OverEmptySpace), each showing its key. Shown horizontally centred on the screen
// point; answers the chosen command, or none when the menu was dismissed. The caller hands the command
// to the application once the menu is gone. A pane's own switches (extra) follow the commands after a
// separator; they are the main menu's actions, so choosing one triggers it there and answers none.
std::optional<StructureCommand> RunStructureMenu(QWidget* parent, QPoint screenPoint, MenuPlace place,
                                                 std::span<QAction* const> extra = {});

// Adds row to menu as an action whose data is the command's id. The key is shown and works while the
// menu is open; the main menu's own actions carry the key for the whole window.
QAction* AddStructureCommand(QMenu& menu, const StructureCommandInfo& row);

// The command of an action made by AddStructureCommand; none for any other action.
std::optional<StructureCommand> StructureCommandOf(const QAction* action);

} // namespace torsanel
