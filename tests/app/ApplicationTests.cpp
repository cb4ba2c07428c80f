// The whole program on the sample body, driven through real events: start-up, selection from the
// 3D view, hiding from each view, the section commands and visibility sets through the main window.
#include "ApplicationFixture.h"

#include "app/Application.h"
#include "app/CommandIds.h"
#include "app/DataDirectory.h"
#include "app/IFileChooser.h"
#include "app/MainWindow.h"
#include "app/SplashWindow.h"
#include "app/StatusLine.h"
#include "layout/BitmapButton.h"
#include "layout/HorizontalSplitSizeable.h"
#include "panes/info/InformationWindow.h"
#include "panes/section/SectionWindow.h"
#include "panes/structures/SelectionNodeWindow.h"
#include "panes/structures/SelectionWindowHeader.h"
#include "panes/view3d/OpenGLWindow.h"
#include "scene/DataFiles.h"
#include "scene/RenderSceneNode.h"
#include "scene/SceneWalk.h"
#include "selection/IMessageSink.h"
#include "selection/ISelectionNode.h"
#include "selection/RootSelectionNode.h"
#include "selection/SceneSelectionNode.h"
#include "support/MenuAnswer.h"
#include "support/RecordingSink.h"
#include "support/TempDir.h"
#include "view3d/gl/BodyCut.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QTreeWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

namespace torsanel {
namespace {

using test::ApplicationTest;
using test::kSampleDir;
using test::MenuAnswer;
using test::RenderNodes;
using test::Settle;

TEST_F(ApplicationTest, StartsWithEveryPaneInItsPlace) {
    Start(kSampleDir);
    ASSERT_TRUE(started);
    EXPECT_TRUE(sink.messages.empty());
    const QRect client = app->mainWindow()->ClientArea()->rect();
    // The 4-pixel splitter bar comes off the width first and the left column takes three quarters
    // of the rest, truncated: a client 1004 wide gives 1000 * 0.75 = 750.
    const int left = static_cast<int>(static_cast<float>(client.width() - 4) * 0.75f);
    const int line = app->statusLine()->GetLineHeight();

    // The status line is one line high across the top of the left column only.
    EXPECT_EQ(app->statusLine()->geometry(), QRect(0, 0, left, line));
    // The section view starts without room: the 3D view takes the row but for the bar.
    EXPECT_TRUE(app->sectionWindow()->isHidden());
    EXPECT_EQ(app->view()->geometry().topLeft(), QPoint(0, line));
    EXPECT_EQ(app->view()->width(), left - 4);
    EXPECT_EQ(app->infoWindow()->geometry().left(), 0);
    // bottom() + 1 is the first row below the 3D view; the horizontal bar's 4 pixels follow before
    // the information page starts.
    EXPECT_EQ(app->infoWindow()->geometry().top(), app->view()->geometry().bottom() + 1 + 4);
    EXPECT_EQ(app->infoWindow()->geometry().bottom(), client.bottom());
    // The header is a fixed 28 pixels high right of the bar; the list fills everything beneath it.
    EXPECT_EQ(app->selectionHeader()->geometry(), QRect(left + 4, 0, client.width() - left - 4, 28));
    EXPECT_EQ(app->selectionWindow()->geometry(),
              QRect(left + 4, 28, client.width() - left - 4, client.height() - 28));
    EXPECT_FALSE(app->selectionWindow()->IsTreeMode());
    EXPECT_TRUE(app->infoWindow()->Page().endsWith(data_files::kStartPage));
    EXPECT_EQ(app->selection().Last(), nullptr);
}

TEST_F(ApplicationTest, AClickInThe3DViewSelectsHighlightsShowsThePageAndRecentres) {
    Start(kSampleDir);
    ASSERT_TRUE(started);
    const QPoint at = PointOverListedStructure();
    RenderSceneNode* picked = app->view()->Pick(at);
    ASSERT_NE(picked, nullptr);
    ISelectionNode* entry = EntryOf(picked);
    // Kept to show that the click moves the orbit centre.
    const Vec3 centreBefore = app->view()->Camera().orbitCentre;

    QTest::mouseClick(app->view(), Qt::LeftButton, {}, at);
    Settle();

    ASSERT_EQ(app->selection().Last(), entry);
    // The list's current item follows a selection made in the 3D view.
    QTreeWidgetItem* item = app->selectionWindow()->Tree()->currentItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(app->selectionWindow()->NodeFor(item), entry);
    EXPECT_TRUE(picked->IsHighlighted());
    // Only an entry with a page changes the page shown.
    if (entry->HasInfoPage()) {
        EXPECT_TRUE(app->infoWindow()->Page().endsWith(QString::fromStdString(entry->GetInfoPage())));
    }
    const Vec3 centre = app->view()->Camera().orbitCentre;
    // Exact comparison of each component: any change at all counts as a recentre.
    EXPECT_FALSE(centre.x == centreBefore.x && centre.y == centreBefore.y && centre.z == centreBefore.z);
    EXPECT_EQ(app->view()->Focus(), entry);

    // A click on the background selects none: the highlight goes, the orbit centre is the whole model.
    QTest::mouseClick(app->view(), Qt::LeftButton, {}, QPoint(3, 3));
    Settle();
    EXPECT_EQ(app->selection().Last(), nullptr);
    EXPECT_FALSE(picked->IsHighlighted());
}

TEST_F(ApplicationTest, SelectingAnEntryWithoutAPageKeepsThePageShown) {
    Start(kSampleDir);
    ASSERT_TRUE(started);
    // A folder has no page of its own.
    app->selectionWindow()->ShowTree();
    QTreeWidgetItem* folder = app->selectionWindow()->Tree()->topLevelItem(0);
    ASSERT_NE(folder, nullptr);
    ISelectionNode* node = app->selectionWindow()->NodeFor(folder);
    ASSERT_NE(node, nullptr);
    ASSERT_FALSE(node->HasInfoPage());
    const QString page = app->infoWindow()->Page();
    // Setting the current item goes the same way a choice in the list does.
    app->selectionWindow()->Tree()->setCurrentItem(folder);
    Settle();
    EXPECT_EQ(app->selection().Last(), node);
    EXPECT_EQ(app->infoWindow()->Page(), page);
}

TEST_F(ApplicationTest, HideHideOthersAndShowAllFromEachView) {
    Start(kSampleDir);
    ASSERT_TRUE(started);
    // Opens the section view, which the Hide Others step below needs on screen.
    app->OnCommand(CmdTransverse);
    Settle();
    // The structures the list reaches; nodes no entry binds are left as they are by every command.
    std::vector<RenderSceneNode*> listed;
    for (RenderSceneNode* node : RenderNodes(*app->scene())) {
        if (EntryOf(node))
            listed.push_back(node);
    }
    // Counts the visible listed nodes; each bool adds 0 or 1.
    const auto visibleCount = [&] {
        int n = 0;
        for (RenderSceneNode* node : listed)
            n += node->visible;
        return n;
    };
    const int atStart = visibleCount();
    // More than ten so that the bounds below (under five left, fewer than five hidden by one Hide)
    // tell the commands apart.
    ASSERT_GT(atStart, 10);

    // The 3D view: Hide takes only the picked structure's nodes.
    const QPoint at = PointOverListedStructure();
    RenderSceneNode* picked = app->view()->Pick(at);
    {
        // Armed before the right click opens the menu; answered says afterwards that the menu came
        // up and the item was taken.
        MenuAnswer answer("Hide");
        QTest::mouseClick(app->view(), Qt::RightButton, {}, at);
        Settle();
        ASSERT_TRUE(answer.answered);
    }
    EXPECT_FALSE(picked->visible);
    EXPECT_LT(visibleCount(), atStart);
    // One Hide takes the picked structure's nodes, which are fewer than five here.
    EXPECT_GT(visibleCount(), atStart - 5);
    {
        MenuAnswer answer("Show All");
        // A right click on the background still offers Show All.
        QTest::mouseClick(app->view(), Qt::RightButton, {}, QPoint(3, 3));
        Settle();
        ASSERT_TRUE(answer.answered);
    }
    EXPECT_EQ(visibleCount(), static_cast<int>(listed.size())) << "every structure shown";

    // The section view: Hide Others keeps the structure under its centre.
    SectionWindow* section = app->sectionWindow();
    ASSERT_TRUE(section->isVisible());
    QPoint centre;
    const ISceneNode* cut = nullptr;
    // A structure is hit on its outline: walk the middle column pixel by pixel.
    for (int y = 0; y < section->height() && !cut; ++y) {
        centre = QPoint(section->width() / 2, y);
        cut = section->Pick(centre);
        // A structure with no entry is passed over, as no command would change it.
        if (cut && !EntryOf(cut))
            cut = nullptr;
    }
    ASSERT_NE(cut, nullptr) << "no listed structure on the section view's middle row";
    {
        MenuAnswer answer("Hide Others");
        QTest::mouseClick(section, Qt::RightButton, {}, centre);
        Settle();
        ASSERT_TRUE(answer.answered);
    }
    // The section's Pick gives an ISceneNode; the nodes it hits here are render nodes, whose
    // visible flag is read.
    EXPECT_TRUE(static_cast<const RenderSceneNode*>(cut)->visible);
    // Only the kept structure's nodes stay shown.
    EXPECT_LT(visibleCount(), 5);

    // The list: Show All from its menu over an item.
    QTreeWidget* tree = app->selectionWindow()->Tree();
    QTreeWidgetItem* first = tree->topLevelItem(0);
    ASSERT_NE(first, nullptr);
    {
        MenuAnswer answer("Show All");
        const QPoint itemPoint = tree->visualItemRect(first).center();
        // The context-menu event goes straight to the viewport at the item's centre, carrying the
        // global position a menu is placed by.
        QContextMenuEvent event(QContextMenuEvent::Mouse, itemPoint,
                                tree->viewport()->mapToGlobal(itemPoint));
        QCoreApplication::sendEvent(tree->viewport(), &event);
        Settle();
        ASSERT_TRUE(answer.answered);
    }
    EXPECT_EQ(visibleCount(), static_cast<int>(listed.size()));
}

TEST_F(ApplicationTest, EveryPictureButtonTellsWhatItDoesWhenThePointerRestsOnIt) {
    Start(kSampleDir);
    ASSERT_TRUE(started);
    // Opens the section view so its plane buttons are visible and can take the pointer.
    app->OnCommand(CmdTransverse);
    Settle();
    SectionWindow* section = app->sectionWindow();
    SelectionWindowHeader* header = app->selectionHeader();
    const std::vector<BitmapButton*> buttons = {
        app->view()->sectionButton(), app->view()->resetButton(), section->TransverseButton(),
        section->CoronalButton(),     section->SagittalButton(),  section->ResetButton(),
        header->SearchButton(),       header->ListButton(),       header->TreeButton()};
    QStringList texts;
    for (BitmapButton* button : buttons) {
        ASSERT_TRUE(button->isVisible());
        // What the window system sends when the pointer rests on the button.
        const QPoint middle = button->rect().center();
        // A tool-tip help event at the button's centre, with its global position for placing the
        // tip.
        QHelpEvent rest(QEvent::ToolTip, middle, button->mapToGlobal(middle));
        QCoreApplication::sendEvent(button, &rest);
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_FALSE(QToolTip::text().isEmpty());
        EXPECT_EQ(QToolTip::text(), button->toolTip());
        texts << QToolTip::text();
        // Hidden after each button so the next check sees only that button's tip.
        QToolTip::hideText();
    }
    texts.removeDuplicates();
    // After duplicates are removed the count equals the button count only if no two buttons share
    // a text.
    EXPECT_EQ(texts.size(), static_cast<qsizetype>(buttons.size())) << "each says its own";
}

TEST_F(ApplicationTest, CrossSectionCommandsOpenTheSectionViewAtHalfTheRow) {
    Start(kSampleDir);
    ASSERT_TRUE(started);
    EXPECT_FALSE(app->view()->sectionButton()->IsChecked());
    app->mainWindow()->FindCommand(CmdCoronal)->trigger();
    Settle();
    // Compared exactly: the command sets the ratio to 0.5 itself.
    EXPECT_EQ(app->sectionSplit()->GetRatio(), 0.5f);
    EXPECT_TRUE(app->sectionWindow()->isVisible());
    EXPECT_TRUE(app->view()->sectionButton()->IsChecked());
    // Within a pixel, since an odd width left after the bar cannot split evenly.
    EXPECT_NEAR(app->sectionWindow()->width(), app->view()->width(), 1);

    // Again: the ratio the user set stays.
    app->sectionSplit()->SetRatio(0.7f);
    app->OnCommand(CmdSagittal);
    Settle();
    EXPECT_EQ(app->sectionSplit()->GetRatio(), 0.7f);

    // The toggle closes it from any ratio and opens it at half.
    EXPECT_FALSE(app->requests().ToggleSectionView());
    EXPECT_EQ(app->sectionSplit()->GetRatio(), 1.0f);
    EXPECT_FALSE(app->view()->sectionButton()->IsChecked());
    EXPECT_TRUE(app->requests().ToggleSectionView());
    // Reopening ignores the earlier 0.7 and starts at half.
    EXPECT_EQ(app->sectionSplit()->GetRatio(), 0.5f);
}

TEST_F(ApplicationTest, TheRadiologicalSwitchAndThePageKeysThroughTheMainWindow) {
    Start(kSampleDir);
    ASSERT_TRUE(started);
    SectionWindow* section = app->sectionWindow();
    QAction* radiological = app->mainWindow()->FindCommand(CmdRadiological);
    ASSERT_NE(radiological, nullptr);
    EXPECT_FALSE(section->IsRadiological()) << "off at start: the frames as they always were";

    app->mainWindow()->FindCommand(CmdCoronal)->trigger();
    Settle();
    radiological->trigger();
    Settle();
    EXPECT_TRUE(section->IsRadiological());
    EXPECT_TRUE(radiological->isChecked());
    // In radiological mode the coronal plane's u axis is +x.
    EXPECT_EQ(section->State().plane.u, (Vec3{1, 0, 0})) << "the coronal cut seen from the front";
    // Set from elsewhere (as remembered settings will), the menu follows.
    section->SetRadiological(false);
    EXPECT_FALSE(radiological->isChecked());
    // OnCommand toggles the switch back on, and the menu's check mark follows at once.
    app->OnCommand(CmdRadiological);
    EXPECT_TRUE(radiological->isChecked());

    // Page Down with the 3D view in focus moves the open section's plane.
    app->mainWindow()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(app->mainWindow()));
    app->view()->setFocus();
    const Vec3 before = section->State().plane.origin;
    // Shift with Page Down is the key pressed; the plane is checked without Settle, so the step
    // happens within the key event.
    QTest::keyClick(app->view(), Qt::Key_PageDown, Qt::ShiftModifier);
    EXPECT_EQ(section->State().plane.origin, (before - Vec3{0, 10, 0})) << "ten millimetres along -y";
}

TEST_F(ApplicationTest, TheCutSwitchOpensTheSectionViewAndFollowsItsPlane) {
    Start(kSampleDir);
    ASSERT_TRUE(started);
    OpenGLWindow* view = app->view();
    SectionWindow* section = app->sectionWindow();
    QAction* cut = app->mainWindow()->FindCommand(CmdCut3D);
    ASSERT_NE(cut, nullptr);
    EXPECT_FALSE(view->IsCut3D()) << "off at start";
    EXPECT_FALSE(section->isVisible());

    cut->trigger();
    Settle();
    EXPECT_TRUE(view->IsCut3D());
    EXPECT_TRUE(cut->isChecked());
    EXPECT_TRUE(section->isVisible()) << "turning the cut on opens the section view whose plane it follows";
    ASSERT_TRUE(view->CurrentCut());
    // The 3D cut is the plane CutPlaneFor derives from the section's state.
    EXPECT_EQ(*view->CurrentCut(), CutPlaneFor(section->State().plane));
    // A step of -10 moves the section plane; the cut's point must land on the new origin.
    section->StepPlane(-10.0f);
    EXPECT_EQ(view->CurrentCut()->point, section->State().plane.origin) << "it moves with the plane";

    // Closing the section view lifts the cut but keeps the switch; opening it cuts again.
    EXPECT_FALSE(app->requests().ToggleSectionView());
    Settle();
    EXPECT_FALSE(view->CurrentCut());
    EXPECT_TRUE(cut->isChecked());
    EXPECT_TRUE(app->requests().ToggleSectionView());
    Settle();
    EXPECT_TRUE(view->CurrentCut());

    // Set from elsewhere (the 3D view's menu, a view file), the check mark follows; the menu turns it off.
    view->SetCut3D(false);
    EXPECT_FALSE(cut->isChecked());
    // Turned on first so that the menu's trigger has something to turn off.
    view->SetCut3D(true);
    cut->trigger();
    Settle();
    EXPECT_FALSE(view->IsCut3D());
    EXPECT_FALSE(cut->isChecked());
    EXPECT_TRUE(section->isVisible()) << "turning it off leaves the section view open";
}

TEST_F(ApplicationTest, TheThreeDViewsContextMenuOffersTheCutSwitch) {
    Start(kSampleDir);
    ASSERT_TRUE(started);
    OpenGLWindow* view = app->view();
    QAction* cut = app->mainWindow()->FindCommand(CmdCut3D);
    // Over a structure and over empty space alike, after the commands, checked as the main menu is.
    for (const QPoint at : {PointOverListedStructure(), QPoint(3, 3)}) {
        // Each pick of the item toggles the switch: the first turns it on, the second off.
        for (const bool expected : {true, false}) {
            MenuAnswer answer("Cut the body in 3D");
            QTest::mouseClick(view, Qt::RightButton, {}, at);
            Settle();
            ASSERT_TRUE(answer.answered);
            ASSERT_FALSE(answer.items.isEmpty());
            // The switch is the last item of the menu in both places.
            EXPECT_EQ(answer.items.back(), "Cut the body in 3D");
            EXPECT_EQ(view->IsCut3D(), expected);
            EXPECT_EQ(cut->isChecked(), expected);
            // Still open after the switch goes off, as turning it off leaves the section view as
            // it is.
            EXPECT_EQ(app->sectionWindow()->isVisible(), true) << "turning it on opened the section view";
        }
    }
    // Neither toggle is pushed on the undo stack.
    EXPECT_EQ(app->undoStack().count(), 0) << "a view switch is no step of the structures' undo";
}

TEST_F(ApplicationTest, AVisibilitySetSavedThroughTheMainWindowComesBack) {
    Start(kSampleDir);
    ASSERT_TRUE(started);
    test::TempDir folder;
    const std::vector<RenderSceneNode*> all = RenderNodes(*app->scene());
    // The visibility of every render node, not only the listed ones, is what must come back.
    std::vector<bool> saved;
    for (RenderSceneNode* node : all)
        saved.push_back(node->visible);

    // The chooser hands this path to the save dialog, so the set is written into the temporary
    // folder.
    chooser.saveAnswer = QString::fromStdString(folder.File("mine.tnvs"));
    app->mainWindow()->FindCommand(CmdSaveVisibleSet)->trigger();
    Settle();
    ASSERT_TRUE(std::filesystem::exists(folder.File("mine.tnvs")));

    // A selection is made so that the load's clearing of it can be seen.
    const QPoint at = PointOverListedStructure();
    QTest::mouseClick(app->view(), Qt::LeftButton, {}, at);
    Settle();
    ASSERT_NE(app->selection().Last(), nullptr);
    // Everything is hidden from the root so the load has something to restore.
    app->structures()->SetVisible(false);
    app->requests().RedrawAll();

    chooser.loadAnswer = chooser.saveAnswer;
    app->mainWindow()->FindCommand(CmdLoadVisibleSet)->trigger();
    Settle();
    for (std::size_t i = 0; i < all.size(); ++i)
        EXPECT_EQ(all[i]->visible, saved[i]) << all[i]->Name();
    // Loading a set drops the selection and every highlight.
    EXPECT_EQ(app->selection().Last(), nullptr);
    for (RenderSceneNode* node : all)
        EXPECT_FALSE(node->IsHighlighted()) << node->Name();

    // A cancelled dialog does nothing.
    chooser.loadAnswer.clear();
    app->structures()->SetVisible(false);
    app->OnCommand(CmdLoadVisibleSet);
    for (RenderSceneNode* node : all)
        EXPECT_TRUE(!node->visible || node->Name().empty()) << node->Name();
    // A cancel gives no message.
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(ApplicationTest, AModelThatCannotBeReadIsReportedAndStartUpStops) {
    test::TempDir folder;
    // An empty file and a file of plain text are both refused.
    for (const char* bytes : {"", "not a model at all"}) {
        // Opened with "wb", so each round replaces the earlier content.
        FILE* file = std::fopen(folder.File(data_files::kModel).c_str(), "wb");
        std::fputs(bytes, file);
        std::fclose(file);
        sink.messages.clear();
        Start(QString::fromStdString(folder.Path().string()));
        EXPECT_FALSE(started);
        ASSERT_EQ(sink.messages.size(), 1u);
        EXPECT_NE(sink.messages[0].text.find(data_files::kModel), std::string::npos) << sink.messages[0].text;
        // The failed Application is dropped before the next Start builds another.
        app.reset();
    }
    // No file at all.
    std::filesystem::remove(folder.File(data_files::kModel));
    sink.messages.clear();
    Start(QString::fromStdString(folder.Path().string()));
    EXPECT_FALSE(started);
    EXPECT_EQ(sink.messages.size(), 1u);
}

// Records each message with whether the splash was still on screen when it was shown.
class SplashWatchingSink : public IMessageSink {
  public:
    // Looks through all top-level widgets at the moment the message arrives for a visible splash
    // window.
    void ShowMessage(const std::string&, const std::string& text) override {
        bool splash = false;
        for (QWidget* window : QApplication::topLevelWidgets())
            splash = splash || (qobject_cast<SplashWindow*>(window) && window->isVisible());
        messages.push_back({text, splash});
    }
    struct Message {
        std::string text;
        bool splashShown;
    };
    std::vector<Message> messages;
};

TEST(ApplicationStartUp, AnUnreadableModelIsToldOnceTheSplashIsGoneNamingTheFileOnce) {
    test::TempDir folder;
    const std::string path = folder.File(data_files::kModel);
    // Opening and closing at once leaves an empty model file.
    std::fclose(std::fopen(path.c_str(), "wb"));
    SplashWatchingSink sink;
    test::AnsweringChooser chooser;
    {
        // Scoped so the Application is destroyed before the checks, and any message it gives while
        // going is counted too.
        Application app(sink, chooser);
        app.UseDataDirectory(QString::fromStdString(folder.Path().string()));
        EXPECT_FALSE(app.Init());
    }
    ASSERT_EQ(sink.messages.size(), 1u);
    const std::string& text = sink.messages[0].text;
    EXPECT_FALSE(sink.messages[0].splashShown) << "the message stands alone, not in front of the splash";
    // rfind from position 0 matches only at the start, so this checks that the text begins with
    // these words and the path.
    EXPECT_EQ(text.rfind("Cannot read the model " + path + ": ", 0), 0u) << text;
    // The first and last places of the path are the same only if it occurs once.
    EXPECT_EQ(text.find(path), text.rfind(path)) << "the path once: " << text;
}

// Notes, when the splash goes, whether the main window is on the screen by then.
class SplashGoing : public QObject {
  public:
    // The filter sees every event of the application from construction until the destructor
    // removes it, so the object must not outlive the test.
    explicit SplashGoing(const Application& app) : app_(app) { qApp->installEventFilter(this); }
    ~SplashGoing() override { qApp->removeEventFilter(this); }

    int hides = 0;
    bool windowShownThen = false;

  protected:
    // On each Hide of a splash window it counts the hide and records whether the main window was
    // then visible and had an exposed native window.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide && qobject_cast<SplashWindow*>(watched)) {
            ++hides;
            const QWidget* window = app_.mainWindow();
            windowShownThen = window && window->isVisible() && window->windowHandle() &&
                              window->windowHandle()->isExposed();
        }
        // Returning false lets every event go on to its receiver.
        return false;
    }

  private:
    const Application& app_;
};

TEST(ApplicationStartUp, TheSplashStaysUntilTheMainWindowIsOnTheScreen) {
    test::RecordingSink sink;
    test::AnsweringChooser chooser;
    Application app(sink, chooser);
    app.UseDataDirectory(kSampleDir);
    SplashGoing splash(app);
    ASSERT_TRUE(app.Init());
    // Exactly one hide: the splash goes once, not once per start-up step.
    EXPECT_EQ(splash.hides, 1);
    EXPECT_TRUE(splash.windowShownThen) << "the screen is never empty while the program starts";
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<SplashWindow*>(window) && window->isVisible()) << "the splash is gone";
}

TEST(ApplicationStartUp, AMessageWhileStartingStandsInFrontOfNoSplash) {
    // No node list: its message comes after the model is read, while the splash stands.
    test::TempDir folder;
    // Only the model is copied: with no node list its message arrives after the model is read.
    std::filesystem::copy_file((kSampleDir + "/" + data_files::kModel).toStdString(),
                               folder.File(data_files::kModel));
    SplashWatchingSink sink;
    test::AnsweringChooser chooser;
    Application app(sink, chooser);
    app.UseDataDirectory(QString::fromStdString(folder.Path().string()));
    ASSERT_TRUE(app.Init());
    ASSERT_FALSE(sink.messages.empty());
    for (const SplashWatchingSink::Message& message : sink.messages)
        EXPECT_FALSE(message.splashShown) << message.text;
}

TEST_F(ApplicationTest, AMissingNodeListGivesItsMessageAndAnEmptyList) {
    test::TempDir folder;
    std::filesystem::copy_file((kSampleDir + "/" + data_files::kModel).toStdString(),
                               folder.File(data_files::kModel));
    Start(QString::fromStdString(folder.Path().string()));
    ASSERT_TRUE(started);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_NE(sink.messages[0].text.find(data_files::kNodeList), std::string::npos) << sink.messages[0].text;
    // The list is empty but the program started.
    EXPECT_EQ(app->selectionWindow()->Tree()->topLevelItemCount(), 0);
    // No start page either: the pane says so and the program goes on.
    EXPECT_TRUE(app->infoWindow()->Page().isEmpty());
    // The information pane shows its own text in place of the missing page.
    EXPECT_TRUE(app->infoWindow()->toPlainText().contains("Page not found"));
}

} // namespace
} // namespace torsanel
