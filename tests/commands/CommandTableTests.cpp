#include "commands/MainMenu.h"
#include "commands/StructureCommand.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace torsanel {
namespace {

std::vector<std::string> Texts(const std::vector<const StructureCommandInfo*>& rows) {
    std::vector<std::string> texts;
    for (const StructureCommandInfo* row : rows)
        texts.push_back(row->text);
    return texts;
}

TEST(CommandTable, TheContextMenusKeepTheirIdsAndTexts) {
    // The panes' menus and any caller of the old ids keep working.
    for (const auto& [id, text] : std::vector<std::pair<int, std::string>>{
             {40013, "Hide"}, {40014, "Hide Others"}, {40015, "Show All"}}) {
        const StructureCommandInfo* row = FindStructureCommand(id);
        ASSERT_NE(row, nullptr) << id;
        EXPECT_EQ(row->text, text);
    }
    EXPECT_EQ(FindStructureCommand(0), nullptr);
    EXPECT_EQ(FindStructureCommand(CmdExit), nullptr);
}

// The keys of one row: "Ctrl+Shift+Z; Ctrl+Y" holds two.
std::vector<std::string> Keys(const std::string& text) {
    std::vector<std::string> keys;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find("; ", start);
        keys.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 2;
    }
    return keys;
}

TEST(CommandTable, IdsTextsAndKeysAreEachUsedOnce) {
    // The main menu's own ids must not collide with these: a menu reports only the id. Nor may a key
    // stand for two commands: one key held by two actions works for neither. (How the window reads
    // the keys is tested with the window, in the application's tests.)
    std::set<int> mainMenu;
    std::set<std::string> keys;
    for (const MainMenuRow& row : MainMenuTable()) {
        if (row.id == kMenuSeparator || row.id == kStructureCommandsHere) {
            EXPECT_EQ(row.text, nullptr);
            continue;
        }
        SCOPED_TRACE(row.text);
        EXPECT_TRUE(mainMenu.insert(row.id).second);
        for (const std::string& key : Keys(row.shortcut)) {
            EXPECT_TRUE(keys.insert(key).second) << key;
        }
    }
    std::set<int> ids;
    std::set<std::string> texts;
    for (const StructureCommandInfo& row : StructureCommandTable()) {
        SCOPED_TRACE(row.text);
        const int id = static_cast<int>(row.id);
        EXPECT_TRUE(ids.insert(id).second);
        EXPECT_FALSE(mainMenu.contains(id));
        EXPECT_TRUE(texts.insert(row.text).second);
        const std::string key = row.shortcut;
        if (!key.empty()) {
            EXPECT_TRUE(keys.insert(key).second);
        }
        EXPECT_NE(row.places, 0);
        EXPECT_TRUE(std::string(row.mainMenu) == "Edit" || std::string(row.mainMenu) == "View");
        EXPECT_EQ(FindStructureCommand(id), &row);
    }
}

TEST(CommandTable, SeeThroughAndLabelsStandInTheMenusWithTheirKeys) {
    const std::vector<std::pair<StructureCommand, std::string>> keys = {
        {StructureCommand::SeeThrough, "T"},
        {StructureCommand::FadeOthers, "Shift+T"},
        {StructureCommand::Label, "L"},
        {StructureCommand::ClearLabels, ""},
    };
    for (const auto& [id, key] : keys) {
        const StructureCommandInfo* row = FindStructureCommand(static_cast<int>(id));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->shortcut, key) << row->text;
    }
    EXPECT_EQ(Texts(MenuCommands(OverStructure)),
              (std::vector<std::string>{"Hide", "Hide Others", "Show All", "Reset Visibility", "See-through",
                                        "Fade Others", "Label", "Frame Selection"}));
    EXPECT_EQ(Texts(MenuCommands(OverEmptySpace)),
              (std::vector<std::string>{"Show All", "Reset Visibility", "Clear Labels"}));
    EXPECT_EQ(
        Texts(MenuCommands(MainMenu)),
        (std::vector<std::string>{"Hide", "Hide Others", "Show All", "Reset Visibility", "See-through",
                                  "Fade Others", "Label", "Clear Labels", "Frame Selection", "Select None"}));
}

} // namespace
} // namespace torsanel
