// The window as a screen reader and the keyboard meet it, through Qt's accessibility interface and
// real key events: names and roles of the panes and buttons, the list's names and check states, the
// selection said by the 3D view, the order Tab takes, and the search reached by a key.
#include "ApplicationFixture.h"

#include "app/MainWindow.h"
#include "layout/BitmapButton.h"
#include "panes/info/InformationWindow.h"
#include "panes/section/SectionWindow.h"
#include "panes/structures/SelectionNodeWindow.h"
#include "panes/structures/SelectionWindowHeader.h"
#include "panes/view3d/OpenGLWindow.h"
#include "selection/RootSelectionNode.h"
#include "selection/SceneSelectionNode.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace torsanel {
namespace {

using test::ApplicationTest;
using test::kSampleDir;
using test::Settle;

QString Name(QObject* object) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(QAccessible::Name) : QString();
}

class AccessibilityTest : public ApplicationTest {
  protected:
    void SetUp() override {
        Start(kSampleDir);
        ASSERT_TRUE(started);
        Activate();
    }
    SceneSelectionNode* Entry(const char* name) const {
        for (SceneSelectionNode* entry : app->structures()->entries) {
            if (entry->GetName() == name)
                return entry;
        }
        return nullptr;
    }
};

TEST_F(AccessibilityTest, EveryPaneButtonAndFieldHasANameAndARole) {
    struct Expected {
        QWidget* widget;
        const char* name;
        QAccessible::Role role;
    };
    const Expected panes[] = {
        {app->view(), "3D view", QAccessible::NoRole},
        {app->sectionWindow(), "Cross-section view", QAccessible::NoRole},
        {app->infoWindow(), "Information page", QAccessible::NoRole},
        {app->selectionHeader()->SearchField(), "Search structures", QAccessible::EditableText},
    };
    for (const Expected& e : panes) {
        EXPECT_EQ(Name(e.widget), QString::fromLatin1(e.name));
        if (e.role != QAccessible::NoRole) {
            EXPECT_EQ(QAccessible::queryAccessibleInterface(e.widget)->role(), e.role) << e.name;
        }
    }
    const QList<BitmapButton*> buttons = app->mainWindow()->findChildren<BitmapButton*>();
    ASSERT_GE(buttons.size(), 9) << "the picture buttons of the views and the header";
    for (BitmapButton* button : buttons) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(button);
        ASSERT_NE(face, nullptr);
        EXPECT_FALSE(face->text(QAccessible::Name).isEmpty()) << button->toolTip().toStdString();
        EXPECT_EQ(face->text(QAccessible::Name), button->toolTip());
        EXPECT_TRUE(face->role() == QAccessible::Button || face->role() == QAccessible::CheckBox)
            << button->toolTip().toStdString();
        // A switch the owner keeps says whether it is on.
        if (button->isCheckable()) {
            EXPECT_EQ(bool(face->state().checked), button->IsChecked()) << button->toolTip().toStdString();
        }
    }
}

TEST_F(AccessibilityTest, TheListsItemsExposeTheirNamesAndCheckStates) {
    QTreeWidget* tree = app->selectionWindow()->findChild<QTreeWidget*>();
    ASSERT_NE(tree, nullptr);
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(tree);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->text(QAccessible::Name), "Structures");
    // The sample body's muscles start hidden, the liver shown.
    int checked = 0, unchecked = 0;
    bool liverSeen = false;
    for (int i = 0; i < list->childCount(); ++i) {
        QAccessibleInterface* item = list->child(i);
        if (!item || item->role() == QAccessible::ColumnHeader || item->role() == QAccessible::RowHeader)
            continue;
        if (!item->state().checkable)
            continue;
        item->state().checked ? ++checked : ++unchecked;
        if (item->text(QAccessible::Name) == "Liver") {
            liverSeen = true;
            EXPECT_TRUE(item->state().checked);
        }
    }
    EXPECT_TRUE(liverSeen) << "the list names its items";
    EXPECT_GT(checked, 0);
    EXPECT_GT(unchecked, 0) << "hidden structures read as unchecked";

    // Hiding the liver is heard as its box turning off.
    app->requests().SetStructuresVisible({Entry("Liver")}, false);
    Settle();
    for (int i = 0; i < list->childCount(); ++i) {
        QAccessibleInterface* item = list->child(i);
        if (item && item->text(QAccessible::Name) == "Liver") {
            EXPECT_FALSE(item->state().checked);
        }
    }
}

TEST_F(AccessibilityTest, TheViewSaysWhatIsSelected) {
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(app->view());
    EXPECT_EQ(view->text(QAccessible::Description), "Nothing selected");
    app->requests().Select(Entry("Liver"));
    Settle();
    EXPECT_EQ(view->text(QAccessible::Description), "Selected: Liver");
    app->requests().SelectStructures({Entry("Liver"), Entry("Heart")}, Entry("Heart"));
    Settle();
    EXPECT_EQ(view->text(QAccessible::Description), "2 structures selected, the last Heart");
    app->requests().Select(nullptr);
    Settle();
    EXPECT_EQ(view->text(QAccessible::Description), "Nothing selected");
}

TEST_F(AccessibilityTest, TabGoesRoundTheWindowInReadingOrderAndCtrlFFindsAStructure) {
    // The section view is closed at start: Tab passes it by.
    app->view()->setFocus();
    Settle();
    // The page's links take Tab in turn before the keys leave it, as in any browser: one stop here.
    QStringList order;
    for (int i = 0; i < 60 && order.count("3D view") < 2; ++i) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        if (order.isEmpty() || order.back() != Name(focus))
            order << Name(focus);
        QTest::keyClick(focus, Qt::Key_Tab);
        Settle();
    }
    const QStringList expected = {"3D view", "Open or close the cross-section view",
                                  "Reset the view: the whole body from the front (Home)", "Information page",
                                  "Search structures"};
    ASSERT_GE(order.size(), expected.size());
    EXPECT_EQ(order.mid(0, expected.size()), expected) << order.join(" | ").toStdString();
    // The list is the last stop; Tab then comes round to the 3D view.
    ASSERT_EQ(order.count("3D view"), 2) << order.join(" | ").toStdString();
    EXPECT_EQ(order[order.size() - 2], "Structures") << order.join(" | ").toStdString();

    // Space presses a button that has the keys: the section view opens.
    BitmapButton* sectionButton = nullptr;
    for (BitmapButton* button : app->view()->findChildren<BitmapButton*>()) {
        if (button->toolTip() == "Open or close the cross-section view")
            sectionButton = button;
    }
    ASSERT_NE(sectionButton, nullptr);
    sectionButton->setFocus(Qt::TabFocusReason);
    QTest::keyClick(sectionButton, Qt::Key_Space);
    Settle();
    EXPECT_TRUE(app->sectionWindow()->isVisible());

    // Ctrl+F puts the keys in the search field, from wherever they are; Enter selects the best match.
    app->view()->setFocus();
    Settle();
    QTest::keyClick(app->view(), Qt::Key_F, Qt::ControlModifier);
    Settle();
    QLineEdit* field = app->selectionHeader()->SearchField();
    EXPECT_EQ(QApplication::focusWidget(), field);
    QTest::keyClicks(field, "liver");
    QTest::keyClick(field, Qt::Key_Return);
    Settle();
    ASSERT_NE(app->selection().Last(), nullptr);
    EXPECT_EQ(app->selection().Last()->GetName(), "Liver");
}

} // namespace
} // namespace torsanel
