// The help page every model folder carries lists the key of every menu command, from the same tables
// the viewer builds its menus from.
#include "ViewerPages.h"

#include "commands/MainMenu.h"
#include "commands/StructureCommand.h"

#include <gtest/gtest.h>

#include <string>

namespace torsanel {
namespace {

TEST(ViewerPages, TheHelpListsTheKeyOfEveryMenuCommand) {
    const std::string help = ViewerPages::Help();
    int keys = 0;
    for (const MainMenuRow& row : MainMenuTable()) {
        if (!row.text || !*row.shortcut)
            continue;
        const std::string first = std::string(row.shortcut).substr(0, std::string(row.shortcut).find(';'));
        EXPECT_NE(help.find("<td>" + first), std::string::npos) << row.text;
        EXPECT_NE(help.find(std::string(row.menu) + " &gt; " + row.text + "</td>"), std::string::npos)
            << row.text;
        ++keys;
    }
    for (const StructureCommandInfo* row : MenuCommands(MainMenu)) {
        if (!*row->shortcut)
            continue;
        EXPECT_NE(help.find("<tr><td>" + std::string(row->shortcut) + "</td><td>" + row->mainMenu + " &gt; " +
                            row->text + "</td></tr>"),
                  std::string::npos)
            << row->text;
        ++keys;
    }
    EXPECT_GE(keys, 15);
    // Both keys of Redo.
    EXPECT_NE(help.find("Ctrl+Shift+Z or Ctrl+Y"), std::string::npos);
    // Beyond the menus: the mouse and the panes' own keys.
    for (const char* text : {"Ctrl+click", "Shift+click", "Page Up", "Space", "Left, Right, Up, Down"})
        EXPECT_NE(help.find(text), std::string::npos) << text;
}

TEST(ViewerPages, TheHelpSaysWhichKeysTheStructureListKeepsForItself) {
    const std::string help = ViewerPages::Help();
    std::string listKeys;
    for (const char* key : kListMoveKeys) {
        listKeys += (listKeys.empty() ? "" : ", ") + std::string(key);
        // A menu command's key the list keeps acts from the views only, and the help says so.
        for (const MainMenuRow& row : MainMenuTable()) {
            if (row.text && std::string(row.shortcut) == key) {
                EXPECT_NE(help.find("<tr><td>" + std::string(key) + " (3D and cross-section views)</td><td>" +
                                    row.menu + " &gt; " + row.text + "</td></tr>"),
                          std::string::npos)
                    << key;
            }
        }
    }
    EXPECT_NE(
        help.find("<tr><td>" + listKeys + "</td><td>move to the first or last line (structure list)</td>"),
        std::string::npos);
    EXPECT_EQ(listKeys, "Home, End");
}

} // namespace
} // namespace torsanel
