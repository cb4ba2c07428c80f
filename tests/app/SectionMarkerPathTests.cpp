// The section marker in the 3D view appears exactly while the section view is shown, at the section
// view's size, whichever way the section view was opened or closed.
#include "ApplicationFixture.h"

#include "app/CommandIds.h"
#include "app/MainWindow.h"
#include "layout/BitmapButton.h"
#include "layout/HorizontalSplitSizeable.h"
#include "layout/SplitterBar.h"
#include "panes/section/SectionWindow.h"
#include "panes/view3d/OpenGLWindow.h"
#include "support/TempDir.h"
#include "view3d/gl/SectionViewShapeNode.h"

#include <QAction>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace torsanel {
namespace {

using test::ApplicationTest;
using test::kSampleDir;
using test::Settle;

class SectionMarkerPathTest : public ApplicationTest {
  protected:
    void SetUp() override {
        Start(kSampleDir);
        ASSERT_TRUE(started);
        ASSERT_NE(app->sectionWindow()->Marker(), nullptr);
    }

    // The marker shows exactly what the section view shows.
    void ExpectMarkerFollows(const char* after, bool open) {
        SCOPED_TRACE(after);
        const SectionWindow* section = app->sectionWindow();
        const SectionViewShapeNode* marker = section->Marker();
        EXPECT_EQ(section->isVisible(), open);
        EXPECT_EQ(marker->shown, open);
        if (open) {
            EXPECT_GT(section->width(), 100);
            EXPECT_EQ(marker->halfWidth, section->width() / 2);
            EXPECT_EQ(marker->halfHeight, section->height() / 2);
        }
    }

    void ClickSectionButton() {
        BitmapButton* button = app->view()->sectionButton();
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        Settle();
    }

    // Drags the bar between the 3D view and the section view to x in the client area.
    void DragSectionBarTo(int x) {
        SplitterBar* bar = nullptr;
        const QRect view = app->view()->geometry();
        for (SplitterBar* candidate : app->mainWindow()->ClientArea()->findChildren<SplitterBar*>()) {
            if (candidate->geometry().left() == view.right() + 1 && candidate->geometry().top() == view.top())
                bar = candidate;
        }
        ASSERT_NE(bar, nullptr) << "no bar beside the 3D view";
        QWidget* window = app->mainWindow();
        const QPoint from = bar->mapTo(window, bar->rect().center());
        const QPoint to(app->mainWindow()->ClientArea()->mapTo(window, QPoint(x, 0)).x(), from.y());
        QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, from);
        QTest::mouseMove(window->windowHandle(), (from + to) / 2);
        QTest::mouseMove(window->windowHandle(), to);
        QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, to);
        Settle();
    }

    void LoadSet(const std::string& content) {
        const std::string path = folder.File("set.tnvs");
        std::ofstream(path, std::ios::binary) << content;
        chooser.loadAnswer = QString::fromStdString(path);
        app->mainWindow()->FindCommand(CmdLoadVisibleSet)->trigger();
        Settle();
    }

    test::TempDir folder;
};

TEST_F(SectionMarkerPathTest, AtStartUpTheClosedSectionViewHasNoMarker) {
    ExpectMarkerFollows("start-up", false);
}

TEST_F(SectionMarkerPathTest, The3DViewsButtonOpensAndClosesIt) {
    ClickSectionButton();
    ExpectMarkerFollows("opened by the button", true);
    ClickSectionButton();
    ExpectMarkerFollows("closed by the button", false);
}

TEST_F(SectionMarkerPathTest, TheCrossSectionMenuOpensIt) {
    app->mainWindow()->FindCommand(CmdCoronal)->trigger();
    Settle();
    ExpectMarkerFollows("opened by the menu", true);
    // Closed by the button, then opened by the menu again: the marker comes back.
    ClickSectionButton();
    ExpectMarkerFollows("closed by the button", false);
    app->mainWindow()->FindCommand(CmdSagittal)->trigger();
    Settle();
    ExpectMarkerFollows("opened by the menu after the button closed it", true);
}

TEST_F(SectionMarkerPathTest, DraggingTheSplitterOpensResizesAndClosesIt) {
    const int right = app->view()->geometry().right();
    DragSectionBarTo(right / 2);
    ExpectMarkerFollows("opened by a drag", true);
    DragSectionBarTo(right * 3 / 4);
    ExpectMarkerFollows("narrowed by a drag", true);
    DragSectionBarTo(right + 100);
    ASSERT_EQ(app->sectionSplit()->GetRatio(), 1.0f);
    ExpectMarkerFollows("closed by a drag", false);
    // Opened by the menu after the drag closed it: the size is the new one, not the one before.
    app->mainWindow()->FindCommand(CmdTransverse)->trigger();
    Settle();
    ExpectMarkerFollows("opened by the menu after a drag closed it", true);
}

TEST_F(SectionMarkerPathTest, LoadingASetKeepsItAsTheSectionViewIs) {
    const std::string set = "Torsanel Visibility Set 1\r\n";
    LoadSet(set);
    ExpectMarkerFollows("a set loaded with the section view closed", false);
    ClickSectionButton();
    LoadSet(set);
    ExpectMarkerFollows("a set loaded with the section view open", true);
}

} // namespace
} // namespace torsanel
