#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace torsanel {

// The commands the panes offer on structures, by their fixed ids. Hide, Hide Others and Show All keep
// the ids the context menus always had; the others take a block of their own (40101 and up), clear of
// the main menu's ids.
enum class StructureCommand : int {
    Hide = 40013,
    HideOthers = 40014,
    ShowAll = 40015,
    ResetVisibility = 40101,
    FrameSelection = 40102,
    SelectNone = 40103,
    SeeThrough = 40104,
    FadeOthers = 40105,
    Label = 40106,
    ClearLabels = 40107,
};

// Where a command is offered; a row may name several.
enum MenuPlace : std::uint8_t {
    OverStructure = 1,  // the context menu over a structure, in every pane
    OverEmptySpace = 2, // the context menu over the background or an empty part of the list
    MainMenu = 4,       // the menu bar, under the menu that mainMenu names
};

// One row of the table every menu is built from.
struct StructureCommandInfo {
    StructureCommand id;
    // The menu text, exactly as shown.
    const char* text;
    // The key as portable text ("H", "Shift+H", "Esc"; QKeySequence reads it); empty for none.
    const char* shortcut;
    // MenuPlace bits.
    std::uint8_t places;
    // The title of the main menu that holds it ("Edit", "View").
    const char* mainMenu;
    // Rows of one group stand together; menus put a separator where the group changes.
    std::uint8_t group;
    // True when the command acts on structures and so has nothing to do with none selected.
    bool needsSelection;
};

// Every row, in menu order.
std::span<const StructureCommandInfo> StructureCommandTable();
// The row of id; null when no row has it.
const StructureCommandInfo* FindStructureCommand(int id);
// The rows offered at place, in menu order.
std::vector<const StructureCommandInfo*> MenuCommands(MenuPlace place);

} // namespace torsanel
