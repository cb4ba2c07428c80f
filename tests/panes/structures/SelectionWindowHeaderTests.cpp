/*
 * Tests the search field and the mode buttons of the structure list's header against the real
 * list. The six entries come from a node list with nested folders, one Latin-1 name, one UTF-8
 * name and one entry in no folder. Each test gets a fresh window in list mode with no focus.
 * Typing and clicking run posted events, and the tests then check which top-level texts the view
 * shows, which buttons are checked, where the focus is and what the application recorded.
 */
#include "SelectionUiFixture.h"

#include "layout/BitmapButton.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace torsanel::test {
namespace {

// A quoted name starts each entry. A "+" line places it in a folder, where a dot nests one folder
// in another, as the tree test shows. A "-" line names a node of the fixture.
const char* const kNodeList = "\"Heart\"\n+Organs\n- heart\n"
                              "\"Left lung\"\n+Organs.Lungs\n- lungL\n"
                              "\"right LUNG\"\n+Organs.Lungs\n- lungR\n"
                              "\"Cr\xE2ne\"\n+Skeleton\n- skull\n"         // Latin-1
                              "\"\xC3\x89paule\"\n+Skeleton\n- shoulder\n" // UTF-8
                              "\"Spleen\"\n- spleen\n";                    // in no folder

// Reads only top-level items: every shown entry in list mode, but only the outer folders in tree
// mode.
std::vector<std::string> Texts(QTreeWidget* tree) {
    std::vector<std::string> texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        texts.push_back(tree->topLevelItem(i)->text(0).toStdString());
    return texts;
}

// Every entry, in the order the list shows them.
const std::vector<std::string> kAll = {"Cr\u00E2ne", "\u00C9paule", "Heart",
                                       "Left lung",  "right LUNG",  "Spleen"};

class SelectionWindowHeaderTest : public testing::Test {
  protected:
    void Type(const QString& text) {
        ListWindow::Type(field, text);
        ListWindow::RunPosted();
    }
    void Click(BitmapButton* button) {
        // (8, 8) lies inside the 16-by-16 buttons that the layout test checks.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, 8));
        ListWindow::RunPosted();
    }

    // Members are initialised in declaration order: the nodes before the tree read over them, the
    // tree before the window that shows it, and the window before field and view are taken from
    // it.
    NamedNodes nodes{{"heart", "lungL", "lungR", "skull", "shoulder", "spleen"}};
    std::unique_ptr<RootSelectionNode> tree = ReadList(nodes, kNodeList);
    ListWindow ui{*tree};
    QLineEdit* field = ui.header->SearchField();
    QTreeWidget* view = ui.list->Tree();
};

TEST_F(SelectionWindowHeaderTest, PlacesItsControlsInABand200PixelsWide) {
    // The window is 200 by 400 by default: the header takes a 28-pixel band and the list takes the
    // remaining 372.
    EXPECT_EQ(ui.header->geometry(), QRect(0, 0, 200, 28));
    EXPECT_EQ(ui.list->geometry(), QRect(0, 28, 200, 372));
    EXPECT_EQ(ui.header->SearchButton()->geometry(), QRect(4, 6, 16, 16));
    EXPECT_EQ(field->geometry(), QRect(24, 3, 130, 22));
    EXPECT_EQ(ui.header->ListButton()->geometry(), QRect(160, 6, 16, 16));
    EXPECT_EQ(ui.header->TreeButton()->geometry(), QRect(180, 6, 16, 16));
    EXPECT_TRUE(field->isVisible());
    // The view's rect is relative to the list, which it fills.
    EXPECT_EQ(view->geometry(), QRect(0, 0, 200, 372));
}

struct SearchCase {
    const char* typed; // UTF-8
    std::vector<std::string> found;
};

TEST_F(SelectionWindowHeaderTest, SearchIgnoresCaseAndAccents) {
    const SearchCase cases[] = {
        {"lung", {"Left lung", "right LUNG"}},
        {"LUNG", {"Left lung", "right LUNG"}},
        {"lUnG", {"Left lung", "right LUNG"}},
        {"lung right", {"right LUNG"}}, // words in any order
        {"ef ung", {"Left lung"}},      // parts of words still find
        {"cr\u00E2ne", {"Cr\u00E2ne"}}, // the Latin-1 name, found by its decoded letters
        {"CR\u00C2NE", {"Cr\u00E2ne"}},
        {"crane", {"Cr\u00E2ne"}},
        {"\u00C9PAULE", {"\u00C9paule"}},
        {"\u00E9paule", {"\u00C9paule"}},
        {"Spleen", {"Spleen"}}, // not placed in a folder, still found
        {"xyz", {}},
    };
    for (const SearchCase& c : cases) {
        // Clearing first makes each case search for its own text alone.
        field->clear();
        Type(QString::fromUtf8(c.typed));
        EXPECT_EQ(Texts(view), c.found) << c.typed;
        // Any search shows the flat list.
        EXPECT_FALSE(ui.list->IsTreeMode()) << c.typed;
    }
    // Every keystroke searched, with the text the field held then, as typed.
    EXPECT_EQ(ui.application.searches.back(), QStringLiteral("xyz"));
}

TEST_F(SelectionWindowHeaderTest, ClearingTheFieldByHandListsEveryEntry) {
    // Starts in tree mode, so the checks below show that a search switches back to list mode.
    ui.application.ShowTreeMode();
    Type(QStringLiteral("lung"));
    EXPECT_EQ(Texts(view), (std::vector<std::string>{"Left lung", "right LUNG"}));
    EXPECT_TRUE(ui.header->ListButton()->IsChecked());
    EXPECT_FALSE(ui.header->TreeButton()->IsChecked());
    // Select-all and Backspace empty the field by keys, not by the tree button.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Backspace);
    ListWindow::RunPosted();
    EXPECT_EQ(Texts(view), kAll);
    EXPECT_FALSE(ui.list->IsTreeMode());
}

TEST_F(SelectionWindowHeaderTest, TheTreeButtonDuringASearchEmptiesTheFieldAndShowsTheWholeTree) {
    Type(QStringLiteral("lung"));
    // Forgets the searches made by typing, so only the click's calls remain.
    ui.application.Clear();
    Click(ui.header->TreeButton());
    EXPECT_EQ(field->text(), QString());
    // Emptying the field counts as a search, and it is recorded before the mode switch.
    EXPECT_EQ(ui.application.calls, (std::vector<std::string>{"SearchStructures", "ShowTreeMode"}));
    EXPECT_TRUE(ui.list->IsTreeMode());
    // Spleen is missing because it is in no folder; folders show bold, with their children
    // indented.
    EXPECT_EQ(ui.Lines(),
              (std::vector<std::string>{"Organs [On] bold", "  Heart [On]", "  Lungs [On] bold",
                                        "    Left lung [On]", "    right LUNG [On]", "Skeleton [On] bold",
                                        "  Cr\u00E2ne [On]", "  \u00C9paule [On]"}));
    EXPECT_TRUE(ui.header->TreeButton()->IsChecked());
    EXPECT_FALSE(ui.header->ListButton()->IsChecked());

    Click(ui.header->ListButton());
    EXPECT_FALSE(ui.list->IsTreeMode());
    EXPECT_EQ(Texts(view), kAll);
    EXPECT_TRUE(ui.header->ListButton()->IsChecked());
}

TEST_F(SelectionWindowHeaderTest, TheSearchButtonTwiceGivesTheFocusToTheFieldAndTakesItAway) {
    // Tree mode first, so the checks show that the click itself brings back the list.
    ui.application.ShowTreeMode();
    BitmapButton* search = ui.header->SearchButton();
    ASSERT_FALSE(field->hasFocus());
    Click(search);
    EXPECT_TRUE(field->hasFocus());
    EXPECT_TRUE(search->IsChecked());
    // The empty field was searched for: the full list.
    EXPECT_FALSE(ui.list->IsTreeMode());
    EXPECT_EQ(Texts(view), kAll);

    Type(QStringLiteral("sp"));
    EXPECT_EQ(Texts(view), std::vector<std::string>{"Spleen"});
    // The second click empties the field and takes the focus away from every widget, which brings
    // back the full list.
    Click(search);
    EXPECT_FALSE(field->hasFocus());
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
    EXPECT_FALSE(search->IsChecked());
    EXPECT_EQ(field->text(), QString());
    EXPECT_EQ(Texts(view), kAll);
}

TEST_F(SelectionWindowHeaderTest, TheSearchButtonIsOnExactlyWhileTheFieldHasTheFocus) {
    BitmapButton* search = ui.header->SearchButton();
    QTest::mouseClick(field, Qt::LeftButton);
    EXPECT_TRUE(field->hasFocus());
    EXPECT_TRUE(search->IsChecked());
    // The button follows focus changes of any kind, not only clicks on the field.
    view->setFocus(Qt::MouseFocusReason);
    EXPECT_FALSE(search->IsChecked());
    field->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(search->IsChecked());
    // Clicking a mode button takes the focus from the field.
    Click(ui.header->ListButton());
    EXPECT_FALSE(field->hasFocus());
    EXPECT_FALSE(search->IsChecked());
}

TEST_F(SelectionWindowHeaderTest, AModeSwitchFromElsewhereLeavesTheTextInTheField) {
    Type(QStringLiteral("lung"));
    // Switching through the list rather than the header keeps the typed text, and the tree then
    // shows only its top folders.
    ui.list->ShowTree();
    EXPECT_EQ(field->text(), QStringLiteral("lung"));
    EXPECT_EQ(Texts(view), (std::vector<std::string>{"Organs", "Skeleton"}));
}

} // namespace
} // namespace torsanel::test
