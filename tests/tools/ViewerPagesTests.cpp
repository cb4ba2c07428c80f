// The help page every model folder carries lists the key of every menu command, from the same tables
// the viewer builds its menus from.
#include "ViewerPages.h"

#include "commands/MainMenu.h"
#include "commands/StructureCommand.h"
#include "search/SearchIndex.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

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

// "Ctrl+Shift+Z; Ctrl+Y" as the page writes it.
std::string KeysAsWritten(std::string keys) {
    for (std::size_t at; (at = keys.find("; ")) != std::string::npos;)
        keys.replace(at, 2, " or ");
    return keys;
}

// The cell after the one that starts at "<td>" + start, or "?" when the page has no such row.
std::string CellAfter(const std::string& help, const std::string& rowStart) {
    const std::size_t row = help.find(rowStart);
    if (row == std::string::npos)
        return "?";
    const std::size_t cell = help.find("</td><td>", row + rowStart.size());
    const std::size_t end = help.find("</td></tr>", cell);
    return help.substr(cell + 9, end - cell - 9);
}

TEST(ViewerPages, TheHelpListsEveryMenuItemWithItsKeyAndWhatItDoes) {
    const std::string help = ViewerPages::Help();
    const auto check = [&help](std::string menu, std::string text, std::string keys, bool checkable) {
        SCOPED_TRACE(menu + " > " + text);
        std::string rowStart = "<tr><td>" + menu + " &gt; " + text + (checkable ? " (on or off)" : "") +
                               "</td><td>" + KeysAsWritten(keys);
        if (keys == "Home")
            rowStart += " (3D and cross-section views)";
        // The key cell, then what the item does: present and not empty.
        const std::string does = CellAfter(help, rowStart);
        EXPECT_NE(does, "?");
        EXPECT_FALSE(does.empty());
    };
    std::vector<std::string> structureCommandsListed;
    for (const MainMenuRow& row : MainMenuTable()) {
        if (row.id == kStructureCommandsHere) {
            for (const StructureCommandInfo* command : MenuCommands(MainMenu)) {
                if (std::string(command->mainMenu) == row.menu) {
                    check(command->mainMenu, command->text, command->shortcut, false);
                    structureCommandsListed.push_back(command->text);
                }
            }
        } else if (row.text) {
            check(row.menu, row.text, row.shortcut, row.checkable);
        }
    }
    // Every command of the structure commands' table has its place on the page: a menu row, or the
    // context menus' paragraph.
    for (const StructureCommandInfo& command : StructureCommandTable()) {
        if ((command.places & MainMenu) != 0) {
            EXPECT_NE(std::find(structureCommandsListed.begin(), structureCommandsListed.end(), command.text),
                      structureCommandsListed.end())
                << command.text;
        }
        if ((command.places & (OverStructure | OverEmptySpace)) != 0) {
            EXPECT_NE(help.find(std::string("\"") + command.text + "\""), std::string::npos) << command.text;
        }
    }
}

TEST(ViewerPages, TheHelpDescribesWhatTheViewerDoesNow) {
    const std::string help = ViewerPages::Help();
    // The search matches words, not any run of characters.
    EXPECT_EQ(help.find("whose names contain"), std::string::npos);
    EXPECT_EQ(ViewerPages::StartPage("Model", "").find("whose names contain"), std::string::npos);
    for (const char* text : {"other names", "any order", "See-through", "Label", "Radiological orientation",
                             "Cut the body in 3D", "Save Picture...", "Save View...", "Open View...",
                             "--picture", "--version", "Undo", "Redo", "Home and End"})
        EXPECT_NE(help.find(text), std::string::npos) << text;
}

// The page's examples of the search, put to the search itself.
TEST(ViewerPages, TheHelpsSearchExamplesAreWhatTheSearchDoes) {
    const std::string help = ViewerPages::Help();
    struct Case {
        const char* example; // as the page writes it
        std::vector<SearchItem> items;
        const char* typed;
        const char* first; // what comes first
    };
    const std::vector<Case> cases = {
        {"(\"femur left\"\nfinds \"left femur\")",
         {{"left femur", {}}, {"right femur", {}}},
         "femur left",
         "left femur"},
        {"(\"oesophagus\", \"esophagus\")", {{"esophagus", {}}}, "oesophagus", "esophagus"},
        {"(\"T5\")",
         {{"fifth thoracic vertebra", {"T5"}}, {"fifth lumbar vertebra", {"L5"}}},
         "T5",
         "fifth thoracic vertebra"},
        {"(\"rib 1\"\nbefore \"rib 11\")", {{"rib 11", {}}, {"rib 1", {}}}, "rib 1", "rib 1"},
        {"(\"left femur\" before \"head of left femur\")",
         {{"head of left femur", {}}, {"left femur", {}}},
         "left femur",
         "left femur"},
        {"first rib, second rib",
         {{"second rib", {}}, {"first rib", {}}, {"eleventh rib", {}}},
         "rib",
         "first rib"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_NE(help.find(c.example), std::string::npos);
        const SearchIndex index(c.items);
        const std::vector<SearchIndex::Match> found = index.Find(c.typed);
        ASSERT_FALSE(found.empty());
        EXPECT_EQ(index.Item(found[0].item).name, c.first);
    }
}

} // namespace
} // namespace torsanel
