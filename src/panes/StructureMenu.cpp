/*
 * Builds a context menu from the command rows for a place, with separators between groups, appends
 * a pane's own actions, and maps the chosen action back to a command through the id stored in its
 * data.
 */
#include "panes/StructureMenu.h"

#include <QAction>
#include <QMenu>

namespace torsanel {

QAction* AddStructureCommand(QMenu& menu, const StructureCommandInfo& row) {
    QAction* action = menu.addAction(QString::fromLatin1(row.text));
    action->setData(static_cast<int>(row.id));
    if (*row.shortcut) {
        action->setShortcut(QKeySequence(QString::fromLatin1(row.shortcut)));
        // Only while this menu is open: the main window's own action holds the key elsewhere, and one
        // key held by two actions of one window would work for neither.
        action->setShortcutContext(Qt::WidgetShortcut);
        action->setShortcutVisibleInContextMenu(true);
    }
    return action;
}

std::optional<StructureCommand> StructureCommandOf(const QAction* action) {
    if (!action)
        return std::nullopt;
    bool ok = false;
    const int id = action->data().toInt(&ok);
    // An action without an integer id, or with an id the table lacks, gives none.
    const StructureCommandInfo* row = ok ? FindStructureCommand(id) : nullptr;
    if (!row)
        return std::nullopt;
    return row->id;
}

std::optional<StructureCommand> RunStructureMenu(QWidget* parent, QPoint screenPoint, MenuPlace place,
                                                 std::span<QAction* const> extra) {
    QMenu menu(parent);
    // No group before the first row, so a separator only ever comes between two groups.
    int group = -1;
    for (const StructureCommandInfo* row : MenuCommands(place)) {
        if (group != -1 && row->group != group)
            menu.addSeparator();
        group = row->group;
        AddStructureCommand(menu, *row);
    }
    if (!extra.empty())
        menu.addSeparator();
    for (QAction* action : extra)
        menu.addAction(action);
    // Moves left by half the menu's width: a point at x 500 and a menu 200 wide open it at x 400.
    const QPoint at(screenPoint.x() - menu.sizeHint().width() / 2, screenPoint.y());
    return StructureCommandOf(menu.exec(at));
}

} // namespace torsanel
