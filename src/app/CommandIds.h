#pragma once

namespace torsanel {

// The commands of the main menu and of the views' context menus, by their fixed ids.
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
};

} // namespace torsanel
