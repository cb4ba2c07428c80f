#include "commands/MainMenu.h"

namespace torsanel {

namespace {

// The preset views take Ctrl and a digit: the odd digits are the views a numeric keypad gives in
// common 3D programs (1 front, 3 right, 7 top), the even digit after each looks from the opposite side.
constexpr MainMenuRow kRows[] = {
    {"File", "Load Visible Set...", CmdLoadVisibleSet, "Ctrl+O"},
    {"File", "Save Visible Set...", CmdSaveVisibleSet, "Ctrl+S"},
    {"File", nullptr, kMenuSeparator},
    {"File", "Open View...", CmdOpenView, "Ctrl+Shift+O"},
    {"File", "Save View...", CmdSaveView, "Ctrl+Shift+S"},
    {"File", nullptr, kMenuSeparator},
    {"File", "Save Picture...", CmdSavePicture},
    {"File", nullptr, kMenuSeparator},
    {"File", "Exit", CmdExit, "Ctrl+Q"},
    {"Edit", "Undo", CmdUndo, "Ctrl+Z"},
    {"Edit", "Redo", CmdRedo, "Ctrl+Shift+Z; Ctrl+Y"},
    {"Edit", nullptr, kMenuSeparator},
    // The keyboard's way to a structure by its name: the search field, its text ready to be typed over.
    {"Edit", "Find Structure...", CmdFindStructure, "Ctrl+F"},
    {"Edit", nullptr, kMenuSeparator},
    {"Edit", nullptr, kStructureCommandsHere},
    {"View", nullptr, kStructureCommandsHere},
    {"View", "Reset View", CmdResetView, "Home"},
    {"View", nullptr, kMenuSeparator},
    {"View", "Front", CmdViewFront, "Ctrl+1"},
    {"View", "Left", CmdViewLeft, "Ctrl+4"},
    {"View", "Right", CmdViewRight, "Ctrl+3"},
    {"View", "Back", CmdViewBack, "Ctrl+2"},
    {"View", "Top", CmdViewTop, "Ctrl+7"},
    {"View", "Bottom", CmdViewBottom, "Ctrl+8"},
    {"View", nullptr, kMenuSeparator},
    {"View", "List", CmdShowList},
    {"View", "Tree", CmdShowTree},
    {"Cross Section", "Transverse", CmdTransverse},
    {"Cross Section", "Coronal", CmdCoronal},
    {"Cross Section", "Sagittal", CmdSagittal},
    {"Cross Section", nullptr, kMenuSeparator},
    {"Cross Section", "Radiological orientation", CmdRadiological, "", true},
    {"Cross Section", "Cut the body in 3D", CmdCut3D, "", true},
    {"Help", "Help", CmdHelp, "F1"},
    {"Help", "About", CmdAbout},
    {"Help", nullptr, kMenuSeparator},
    {"Help", "Torsanel on the Web", CmdWebPage},
};

} // namespace

std::span<const MainMenuRow> MainMenuTable() {
    return kRows;
}

const char* MainMenuText(int id) {
    for (const MainMenuRow& row : kRows) {
        if (row.id == id && row.text)
            return row.text;
    }
    return "";
}

} // namespace torsanel
