// The main window's arrangement as the program builds it: a status line over the 3D view and the
// section view side by side, the information pane below them, and on the right the search header over
// the structure list. Set TORSANEL_LAYOUT_SCREENSHOT to a file name to keep a picture of it.
#include "ApplicationFixture.h"

#include "app/MainWindow.h"
#include "app/StatusLine.h"
#include "app/ViewerSettings.h"
#include "layout/BitmapButton.h"
#include "panes/info/InformationWindow.h"
#include "panes/section/SectionWindow.h"
#include "panes/structures/SelectionNodeWindow.h"
#include "panes/structures/SelectionWindowHeader.h"
#include "panes/view3d/OpenGLWindow.h"
#include "support/TempDir.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>

namespace torsanel {
namespace {

using test::kSampleDir;
using test::Settle;

// The program started with the shares of its splits remembered, its client area 804 x 500.
class MainLayoutTest : public test::ApplicationTest {
  protected:
    void SetUp() override {
        const QString file = QString::fromStdString(folder.File("settings.ini"));
        RememberedState remembered;
        remembered.leftShare = 0.75f;
        remembered.viewsShare = 0.7f;
        remembered.sectionShare = 0.6f;
        ViewerSettings(file).Write(remembered);
        settings = ViewerSettings::ReadOnly(file);
        Start(kSampleDir);
        ASSERT_TRUE(started);
        MainWindow* window = app->mainWindow();
        const QSize frame = window->size() - window->ClientArea()->size();
        window->resize(QSize(804, 500) + frame);
        Settle();
        ASSERT_EQ(window->ClientArea()->size(), QSize(804, 500));
    }

    test::TempDir folder;
};

TEST_F(MainLayoutTest, PlacesEveryPaneAndButton) {
    StatusLine* status = app->statusLine();
    OpenGLWindow* view3d = app->view();
    SectionWindow* section = app->sectionWindow();
    InformationWindow* info = app->infoWindow();
    SelectionWindowHeader* header = app->selectionHeader();
    SelectionNodeWindow* list = app->selectionWindow();
    const int line = status->GetLineHeight();
    // Left: (804 - 4) x 0.75 = 600 wide; right: the remaining 200.
    EXPECT_EQ(status->geometry(), QRect(0, 0, 600, line));
    EXPECT_EQ(header->geometry(), QRect(604, 0, 200, 28));
    EXPECT_EQ(list->geometry(), QRect(604, 28, 200, 472));

    // Below the status line: (500 - line - 4) x 0.7 for the views, split (600 - 4) x 0.6 = 357.
    const int viewsHeight = static_cast<int>(static_cast<float>(500 - line - 4) * 0.7f);
    EXPECT_EQ(view3d->geometry(), QRect(0, line, 357, viewsHeight));
    EXPECT_EQ(section->geometry(), QRect(361, line, 239, viewsHeight));
    EXPECT_EQ(info->geometry(), QRect(0, line + viewsHeight + 4, 600, 500 - line - viewsHeight - 4));

    // The header's controls, in the header's own coordinates.
    EXPECT_EQ(header->SearchButton()->geometry(), QRect(4, 6, 16, 16));
    EXPECT_EQ(header->SearchField()->geometry(), QRect(24, 3, 130, 22));
    EXPECT_EQ(header->ListButton()->geometry(), QRect(160, 6, 16, 16));
    EXPECT_EQ(header->TreeButton()->geometry(), QRect(180, 6, 16, 16));

    // The reset button sits 4 from the left and 8 above the bottom of the 3D pane.
    EXPECT_EQ(view3d->resetButton()->geometry(), QRect(4, viewsHeight - 32, 24, 24));
    for (QWidget* w :
         std::initializer_list<QWidget*>{status, view3d, section, info, header, list, header->SearchField()})
        EXPECT_TRUE(w->isVisible());

    if (const char* path = std::getenv("TORSANEL_LAYOUT_SCREENSHOT"))
        app->mainWindow()->grab().save(QString::fromLocal8Bit(path));
}

TEST_F(MainLayoutTest, ClosingTheSectionPaneGivesTheWholeWidthToThe3DPane) {
    OpenGLWindow* view3d = app->view();
    // As a person closes it: the section button of the 3D view.
    QTest::mouseClick(view3d->sectionButton(), Qt::LeftButton);
    Settle();
    EXPECT_TRUE(app->sectionWindow()->isHidden());
    EXPECT_EQ(view3d->geometry(), QRect(0, app->statusLine()->GetLineHeight(), 596, view3d->height()));
    // The reset button moves with the pane it sits in.
    EXPECT_EQ(view3d->resetButton()->geometry().topLeft(), QPoint(4, view3d->height() - 32));
}

} // namespace
} // namespace torsanel
