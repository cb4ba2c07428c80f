#pragma once

class QPoint;
class QWidget;

namespace torsanel {

// The section view's context menus: "Hide", "Hide Others", "Show All" over a structure, and only
// "Show All" over empty space.
enum SectionMenu : int {
    kStructureMenu = 106,
    kEmptySpaceMenu = 107,
};

enum SectionCommand : int {
    kNoCommand = 0,
    kCommandHide = 40013,
    kCommandHideOthers = 40014,
    kCommandShowAll = 40015,
};

// Shows the menu centred horizontally on the screen point and answers the chosen command, or
// kNoCommand when the menu was dismissed.
int RunSectionContextMenu(SectionMenu menu, QWidget* parent, const QPoint& screenPoint);

} // namespace torsanel
