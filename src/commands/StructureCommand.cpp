/*
 * Holds the one table of structure commands that every menu is built from, and answers questions
 * from it. It can give the whole table in its written order, the row of one id, or the rows
 * offered at one place.
 */
#include "commands/StructureCommand.h"

namespace torsanel {

namespace {

using enum StructureCommand;

// Both context menus at once. Show All and Reset Visibility use it, so they are offered over a
// structure and over empty space alike.
constexpr std::uint8_t kContext = OverStructure | OverEmptySpace;

// Visibility first, as the context menus always began.
constexpr StructureCommandInfo kTable[] = {
    {Hide, "Hide", "H", OverStructure | MainMenu, "Edit", 1, true},
    {HideOthers, "Hide Others", "Shift+H", OverStructure | MainMenu, "Edit", 1, true},
    {ShowAll, "Show All", "Alt+H", kContext | MainMenu, "Edit", 1, false},
    {ResetVisibility, "Reset Visibility", "", kContext | MainMenu, "Edit", 1, false},
    {SeeThrough, "See-through", "T", OverStructure | MainMenu, "Edit", 2, true},
    {FadeOthers, "Fade Others", "Shift+T", OverStructure | MainMenu, "Edit", 2, true},
    {Label, "Label", "L", OverStructure | MainMenu, "View", 3, true},
    {ClearLabels, "Clear Labels", "", OverEmptySpace | MainMenu, "View", 3, false},
    {FrameSelection, "Frame Selection", "F", OverStructure | MainMenu, "View", 4, false},
    {SelectNone, "Select None", "Esc", MainMenu, "Edit", 5, false},
};

} // namespace

std::span<const StructureCommandInfo> StructureCommandTable() {
    return kTable;
}

// A linear search over the rows. An int that matches no enumerator gives null.
const StructureCommandInfo* FindStructureCommand(int id) {
    for (const StructureCommandInfo& row : kTable) {
        if (static_cast<int>(row.id) == id)
            return &row;
    }
    return nullptr;
}

std::vector<const StructureCommandInfo*> MenuCommands(MenuPlace place) {
    std::vector<const StructureCommandInfo*> rows;
    for (const StructureCommandInfo& row : kTable) {
        // A row names its places as bits, so any shared bit counts. For example, Hide's
        // OverStructure | MainMenu is 5; for MainMenu, 5 & 4 = 4, so it is offered, and for
        // OverEmptySpace, 5 & 2 = 0, so it is not.
        if ((row.places & place) != 0)
            rows.push_back(&row);
    }
    return rows;
}

} // namespace torsanel
