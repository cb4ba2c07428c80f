// The list's search as a person uses it: typed words in the field find structures by their names and
// other names, best first, in natural order; the field's Enter, Down and Esc keys, pressed for real;
// a word when nothing matches.
#include "SelectionUiFixture.h"

#include "search/OtherNamesFile.h"
#include "selection/SceneSelectionNode.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace torsanel::test {
namespace {

const char* const kNodeList = "\"left femur\"\n+Skeleton\n- femurL\n"
                              "\"right femur\"\n+Skeleton\n- femurR\n"
                              "\"head of left femur\"\n+Skeleton\n- femurHead\n"
                              "\"Left rib 10\"\n+Skeleton\n- rib10\n"
                              "\"Left rib 2\"\n+Skeleton\n- rib2\n"
                              "\"left rib 1\"\n+Skeleton\n- rib1\n"
                              "\"fifth thoracic vertebra\"\n+Skeleton\n- t5\n"
                              "\"vertebral column\"\n+Skeleton\n- t5\n- rib1\n"
                              "\"esophagus\"\n+Organs\n- esophagus\n";

std::vector<std::string> Texts(QTreeWidget* tree) {
    std::vector<std::string> texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        texts.push_back(tree->topLevelItem(i)->text(0).toStdString());
    return texts;
}

class StructureSearchTest : public testing::Test {
  protected:
    void SetUp() override {
        OtherNames names;
        names.Add("fifth thoracic vertebra", "T5");
        names.Add("fifth thoracic vertebra", "FMA9922");
        names.Add("vertebral column", "backbone");
        names.Add("left femur", "left thigh bone");
        ui.list->SetOtherNames(names);
        ui.list->ShowList();
        ui.application.Clear();
    }
    void Type(const QString& text) {
        field->setFocus();
        ListWindow::Type(field, text);
        ListWindow::RunPosted();
    }
    void Press(Qt::Key key) {
        QTest::keyClick(field, key);
        ListWindow::RunPosted();
    }
    std::string Selected() const {
        return ui.application.selection ? ui.application.selection->GetName() : std::string("(none)");
    }

    NamedNodes nodes{{"femurL", "femurR", "femurHead", "rib10", "rib2", "rib1", "t5", "esophagus"}};
    std::unique_ptr<RootSelectionNode> tree = ReadList(nodes, kNodeList);
    ListWindow ui{*tree, 260};
    QLineEdit* field = ui.header->SearchField();
    QTreeWidget* view = ui.list->Tree();
};

// An ordinal word counts as its number, before the words.
TEST_F(StructureSearchTest, ListsEveryEntryInNaturalOrder) {
    EXPECT_EQ(Texts(view),
              (std::vector<std::string>{"fifth thoracic vertebra", "esophagus", "head of left femur",
                                        "left femur", "left rib 1", "Left rib 2", "Left rib 10",
                                        "right femur", "vertebral column"}));
}

TEST_F(StructureSearchTest, FindsByWordsInAnyOrderAndOtherNamesBestFirst) {
    Type(QStringLiteral("femur left"));
    EXPECT_EQ(Texts(view), (std::vector<std::string>{"left femur", "head of left femur"}));
    field->clear();
    Type(QStringLiteral("rib"));
    EXPECT_EQ(Texts(view), (std::vector<std::string>{"left rib 1", "Left rib 2", "Left rib 10"}));
    field->clear();
    // Found through an other name: the list shows which.
    Type(QStringLiteral("t5"));
    EXPECT_EQ(Texts(view), (std::vector<std::string>{"fifth thoracic vertebra \u2014 T5"}));
    field->clear();
    Type(QStringLiteral("backbone"));
    EXPECT_EQ(Texts(view), (std::vector<std::string>{"vertebral column \u2014 backbone"}));
    field->clear();
    Type(QStringLiteral("oesophagus"));
    EXPECT_EQ(Texts(view), (std::vector<std::string>{"esophagus"}));
    field->clear();
    Type(QStringLiteral("9922"));
    EXPECT_EQ(Texts(view), (std::vector<std::string>{"fifth thoracic vertebra \u2014 FMA9922"}));
    // The items still stand for their entries: a check box of a found item hides its structure.
    ui.ClickCheckBox(view->topLevelItem(0));
    EXPECT_FALSE(nodes["t5"].visible);
}

TEST_F(StructureSearchTest, SaysSoWhenNothingMatches) {
    QLabel* label = ui.list->NoMatchLabel();
    EXPECT_FALSE(label->isVisible());
    Type(QStringLiteral("femur xyz"));
    EXPECT_EQ(view->topLevelItemCount(), 0);
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->text(), QStringLiteral("No structure matches \"femur xyz\""));
    EXPECT_LE(label->geometry().right(), view->viewport()->width());
    EXPECT_EQ(label->textFormat(), Qt::PlainText); // "<b>" typed is shown, not obeyed
    Press(Qt::Key_Backspace);
    Press(Qt::Key_Backspace);
    Press(Qt::Key_Backspace);
    EXPECT_FALSE(label->isVisible());
    EXPECT_EQ(view->topLevelItemCount(), 3);
    // Tree mode never says it.
    Type(QStringLiteral("q"));
    EXPECT_TRUE(label->isVisible());
    ui.application.ShowTreeMode();
    EXPECT_FALSE(label->isVisible());
    EXPECT_FALSE(field->placeholderText().isEmpty());
}

TEST_F(StructureSearchTest, EnterSelectsTheBestMatchAndGivesTheKeysToThe3DView) {
    Type(QStringLiteral("femur left"));
    Press(Qt::Key_Return);
    EXPECT_EQ(Selected(), "left femur");
    EXPECT_TRUE(nodes["femurL"].IsHighlighted());
    // F, H, T and L then act on what Enter selected.
    EXPECT_EQ(ui.application.Count("FocusView3D"), 1);
    field->clear();
    Type(QStringLiteral("T5"));
    Press(Qt::Key_Enter); // the keypad's
    EXPECT_EQ(Selected(), "fifth thoracic vertebra");
    // Nothing found, or nothing typed: Enter selects nothing.
    ui.application.Select(nullptr);
    field->clear();
    Type(QStringLiteral("xyz"));
    Press(Qt::Key_Return);
    field->clear();
    Press(Qt::Key_Return);
    EXPECT_EQ(Selected(), "(none)");
    // The text that found nothing stays in the field to be mended.
    EXPECT_EQ(ui.application.Count("FocusView3D"), 2);
}

TEST_F(StructureSearchTest, TypingOnAndEmptyingTheFieldKeepTheSelection) {
    Type(QStringLiteral("left femur"));
    Press(Qt::Key_Return);
    ASSERT_EQ(Selected(), "left femur");
    // Another letter hides it from the list, BackSpace lists it again, Esc lists everything.
    Type(QStringLiteral("x"));
    EXPECT_EQ(view->topLevelItemCount(), 0);
    EXPECT_EQ(Selected(), "left femur");
    EXPECT_TRUE(nodes["femurL"].IsHighlighted());
    Press(Qt::Key_Backspace);
    EXPECT_EQ(Selected(), "left femur");
    ASSERT_EQ(view->selectedItems().size(), 1);
    EXPECT_EQ(view->selectedItems()[0]->text(0), QStringLiteral("left femur"));
    Type(QStringLiteral("zz"));
    Press(Qt::Key_Escape);
    EXPECT_EQ(Selected(), "left femur");
    EXPECT_TRUE(nodes["femurL"].IsHighlighted());
    ASSERT_EQ(view->selectedItems().size(), 1);
    EXPECT_EQ(view->selectedItems()[0]->text(0), QStringLiteral("left femur"));

    // Down into a list that does not show the selection puts the caret there without selecting.
    Type(QStringLiteral("rib"));
    Press(Qt::Key_Down);
    EXPECT_TRUE(view->hasFocus());
    EXPECT_EQ(Selected(), "left femur");
    // The next arrow key selects as it always does: the item alone.
    QTest::keyClick(view, Qt::Key_Down);
    ListWindow::RunPosted();
    EXPECT_EQ(Selected(), "Left rib 2");
    EXPECT_FALSE(nodes["femurL"].IsHighlighted());
}

TEST_F(StructureSearchTest, DownMovesIntoTheListAndOnThroughIt) {
    Type(QStringLiteral("rib"));
    Press(Qt::Key_Down);
    EXPECT_TRUE(view->hasFocus());
    EXPECT_EQ(Selected(), "left rib 1");
    // The list has the keys now.
    QTest::keyClick(view, Qt::Key_Down);
    ListWindow::RunPosted();
    EXPECT_EQ(Selected(), "Left rib 2");
    EXPECT_EQ(field->text(), QStringLiteral("rib"));
}

TEST_F(StructureSearchTest, EscClearsTheFieldAndGivesTheFocusBack) {
    // The window's own Esc (select none, in the program) must not take the field's key.
    QAction escape(&ui.window);
    escape.setShortcut(Qt::Key_Escape);
    ui.window.addAction(&escape);
    int escapes = 0;
    QObject::connect(&escape, &QAction::triggered, [&] { ++escapes; });

    Type(QStringLiteral("femur"));
    Press(Qt::Key_Escape);
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_EQ(view->topLevelItemCount(), 9);
    EXPECT_EQ(ui.application.Count("FocusView3D"), 1);
    EXPECT_EQ(escapes, 0);
    // Outside the field, Esc is the window's.
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_EQ(escapes, 1);
}

} // namespace
} // namespace torsanel::test
