#pragma once

#include <span>

namespace torsanel {

// The commands of the main menu, by their fixed ids. The structure commands (StructureCommand.h) have
// ids of their own, clear of these.
enum CommandId : int {
    CmdExit = 40001,
    CmdViewFront = 40003,
    CmdViewLeft = 40004,
    CmdViewRight = 40005,
    CmdViewBack = 40006,
    CmdLoadVisibleSet = 40009,
    CmdSaveVisibleSet = 40010,
    CmdCoronal = 40017,
    CmdSagittal = 40018,
    CmdTransverse = 40019,
    CmdRadiological = 40020,
    CmdCut3D = 40021,
    CmdShowList = 40022,
    CmdShowTree = 40023,
    CmdAbout = 40024,
    CmdWebPage = 40025,
    CmdHelp = 40026,
    CmdSavePicture = 40030,
    // Beyond the first menu: a block of their own.
    CmdUndo = 40201,
    CmdRedo = 40202,
    CmdOpenView = 40203,
    CmdSaveView = 40204,
    CmdResetView = 40205,
    CmdViewTop = 40206,
    CmdViewBottom = 40207,
    CmdFindStructure = 40208,
};

// One row of the main menu.
struct MainMenuRow {
    // The title of the menu that holds it.
    const char* menu;
    // The item's text, exactly as shown; null for a separator and for the structure commands' place.
    const char* text;
    // One of CommandId; kMenuSeparator or kStructureCommandsHere otherwise.
    int id;
    // The keys as portable text, several separated by "; " (QKeySequence::listFromString reads it);
    // the menu shows the first. Empty for none.
    const char* shortcut = "";
    // A switch whose check mark the application keeps.
    bool checkable = false;
};

inline constexpr int kMenuSeparator = 0;
// Where a menu takes the rows of the structure command table that name it (MenuPlace MainMenu), in
// their order, a separator between their groups.
inline constexpr int kStructureCommandsHere = -1;

// Every row, menu by menu in menu-bar order.
std::span<const MainMenuRow> MainMenuTable();

// Keys the structure list keeps for moving its caret to its first and last line, though a menu
// command may have one of them (Home: Reset View), which then acts from the other panes only.
inline constexpr const char* kListMoveKeys[] = {"Home", "End"};

// The text of the menu item of a command ("Save Visible Set..."), which is also the title of the
// dialog it opens; empty for an id the menu does not have.
const char* MainMenuText(int id);

} // namespace torsanel
