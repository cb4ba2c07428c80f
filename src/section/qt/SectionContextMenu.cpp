/*
 * Builds a popup from a fixed table of commands, one table for a structure and one for empty
 * space, runs it modally and reports the command stored in the chosen action's data.
 */
#include "section/qt/SectionContextMenu.h"

#include <QAction>
#include <QMenu>

namespace torsanel {

namespace {

struct MenuItem {
    int command;
    const char* text;
};

constexpr MenuItem kStructureItems[] = {
    {kCommandHide, "Hide"},
    {kCommandHideOthers, "Hide Others"},
    {kCommandShowAll, "Show All"},
};
constexpr MenuItem kEmptySpaceItems[] = {
    {kCommandShowAll, "Show All"},
};

} // namespace

int RunSectionContextMenu(SectionMenu menu, QWidget* parent, const QPoint& screenPoint) {
    QMenu popup(parent);
    const auto add = [&popup](const auto& items) {
        for (const MenuItem& item : items)
            popup.addAction(QString::fromLatin1(item.text))->setData(item.command);
    };
    if (menu == kStructureMenu)
        add(kStructureItems);
    else
        add(kEmptySpaceItems);
    // The width comes from the built menu before it opens: a 200-pixel menu asked for at x = 500
    // opens at x = 400.
    const QPoint at(screenPoint.x() - popup.sizeHint().width() / 2, screenPoint.y());
    const QAction* chosen = popup.exec(at);
    // exec answers null when the menu closes without a choice.
    return chosen ? chosen->data().toInt() : kNoCommand;
}

} // namespace torsanel
