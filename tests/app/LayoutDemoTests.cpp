/*
 * Builds a small copy of the main window's arrangement from plain coloured panes and bitmap
 * buttons, then checks where every widget lands. Each widget is wrapped in a leaf sizeable, and
 * the leaves are nested in group, split, header and translating sizeables. The fixture owns every
 * sizeable through Keep, while Qt's parent links own the widgets. SetUp gives the root 804 x 500
 * and calls FlushLayout before showing the window; the second test changes a split ratio and
 * flushes again before reading geometry.
 */
#include "app/StatusLine.h"
#include "layout/BitmapButton.h"
#include "layout/FlushLayout.h"
#include "layout/GenericSizeable.h"
#include "layout/GroupSizeable.h"
#include "layout/HWndSizeable.h"
#include "layout/HeaderSizeable.h"
#include "layout/HorizontalSplitSizeable.h"
#include "layout/ICallback.h"
#include "layout/TranslateToOriginSizer.h"
#include "layout/VerticalSplitSizeable.h"

#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace torsanel {
namespace {

// Buttons need an owner to report clicks to; these tests only read geometry, so clicks are
// dropped.
class IgnoringOwner final : public ICallback {
  public:
    void OnButtonClicked(BitmapButton*, std::uint32_t) override {}
};

// Each pane starts hidden, and Qt keeps an explicitly hidden child hidden when its parent is
// shown, so the visibility checks in the first test show that the layout itself made the panes
// visible.
QWidget* Pane(QWidget* parent, const QColor& colour) {
    QWidget* pane = new QWidget(parent);
    pane->setAutoFillBackground(true);
    pane->setPalette(QPalette(colour));
    pane->hide();
    return pane;
}

// The main window's arrangement in small: a status line over a 3D pane and a section pane side by
// side, an information pane below them, and on the right a search header over a list. Set
// TORSANEL_LAYOUT_SCREENSHOT to a file name to keep a picture of it.
class MainLayoutTest : public testing::Test {
  protected:
    void SetUp() override {
        window.setWindowTitle(QStringLiteral("Torsanel layout"));
        status = new StatusLine(&window);
        status->SetText(QStringLiteral("Left kidney"));
        view3d = Pane(&window, Qt::white);
        section = Pane(&window, QColor(250, 250, 250));
        info = Pane(&window, QColor(230, 238, 246));
        header = Pane(&window, QColor(240, 240, 240));
        list = Pane(&window, Qt::white);

        // These rectangles are only starting places: the reset button is expected to end far from
        // {4, 40, 28, 64} once its sizer has run.
        sectionButton = new BitmapButton(view3d, {4, 8, 28, 32}, 137, 138, 136, &owner, 0);
        resetButton = new BitmapButton(view3d, {4, 40, 28, 64}, 149, 150, 148, &owner, 0);
        BitmapButton* transverse = new BitmapButton(section, {4, 8, 28, 32}, 131, 132, 133, &owner, 0);
        new BitmapButton(section, {4, 36, 28, 60}, 134, 135, 130, &owner, 0);
        new BitmapButton(section, {4, 64, 28, 88}, 128, 129, 127, &owner, 0);
        transverse->Check();
        sectionButton->Check();

        searchButton = new BitmapButton(header, {4, 4, 20, 20}, 145, 122, 147, &owner, 0);
        field = new QLineEdit(header);
        listButton = new BitmapButton(header, {4, 4, 20, 20}, 140, 141, 142, &owner, 0);
        treeButton = new BitmapButton(header, {24, 4, 40, 20}, 143, 144, 139, &owner, 0);
        listButton->Check();

        // The 3D pane keeps its reset button in the bottom left corner.
        GroupSizeable* view3dGroup = Keep<GroupSizeable>();
        view3dGroup->Add(Leaf(view3d));
        // The button is a child of the 3D pane, and the test expects it in the pane's own
        // coordinates, not the window's.
        view3dGroup->Add(Keep<TranslateToOriginSizer>(
            Keep<GenericSizeable>(Leaf(resetButton), Placement{0, 1, 4, -8, 0, 1, 24, 24, 0, 0})));

        // A 4-pixel gap, and 0.6 of the rest goes to the left side: (600 - 4) x 0.6 = 357.6, cut
        // to 357, so the section pane starts at 361 and is 596 - 357 = 239 wide.
        views = Keep<HorizontalSplitSizeable>(&window, view3dGroup, Leaf(section), 4, 0.6f);
        // The same split in height: the views get (height - 4) x 0.7 and the information pane the
        // rest below the gap.
        VerticalSplitSizeable* leftBody = Keep<VerticalSplitSizeable>(&window, views, Leaf(info), 4, 0.7f);
        HeaderSizeable* left = Keep<HeaderSizeable>(Leaf(status), leftBody, status->GetLineHeight());

        GroupSizeable* controls = Keep<GroupSizeable>();
        controls->Add(
            Keep<GenericSizeable>(Leaf(searchButton), Placement{0, 0.5f, 4, 0, 0, 0.5f, 16, 16, 0, 0}));
        controls->Add(Keep<GenericSizeable>(Leaf(field), Placement{0, 0.5f, 24, 0, 0, 0.5f, -70, 22, 1, 0}));
        controls->Add(
            Keep<GenericSizeable>(Leaf(listButton), Placement{1, 0.5f, -24, 0, 1, 0.5f, 16, 16, 0, 0}));
        controls->Add(
            Keep<GenericSizeable>(Leaf(treeButton), Placement{1, 0.5f, -4, 0, 1, 0.5f, 16, 16, 0, 0}));
        GroupSizeable* headerGroup = Keep<GroupSizeable>();
        headerGroup->Add(Leaf(header));
        headerGroup->Add(Keep<TranslateToOriginSizer>(controls));
        // A fixed 28-pixel header, so the list gets 500 - 28 = 472 in height.
        HeaderSizeable* right = Keep<HeaderSizeable>(headerGroup, Leaf(list), 28);

        // (804 - 4) x 0.75 = 600 for the left side; the right side starts at 604 with the
        // remaining 200.
        root = Keep<HorizontalSplitSizeable>(&window, left, right, 4, 0.75f);
        root->SetRect({0, 0, 804, 500});
        // Geometry is read only after FlushLayout, here and again after SetRatio in the second
        // test.
        FlushLayout();
        window.resize(804, 500);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Keeps each sizeable alive for the whole fixture and hands back a typed pointer; the cast is
    // exact because the last element was just made as T, which has to derive from ISizeable.
    template <typename T, typename... Args> T* Keep(Args&&... args) {
        items.push_back(std::make_unique<T>(std::forward<Args>(args)...));
        return static_cast<T*>(items.back().get());
    }
    ISizeable* Leaf(QWidget* widget) { return Keep<HWndSizeable>(widget); }

    IgnoringOwner owner;
    QWidget window;
    // Declared after window, so it is destroyed first and no sizeable outlives the widgets it
    // places.
    std::vector<std::unique_ptr<ISizeable>> items;
    StatusLine* status = nullptr;
    QWidget* view3d = nullptr;
    QWidget* section = nullptr;
    QWidget* info = nullptr;
    QWidget* header = nullptr;
    QWidget* list = nullptr;
    QLineEdit* field = nullptr;
    BitmapButton* sectionButton = nullptr;
    BitmapButton* resetButton = nullptr;
    BitmapButton* searchButton = nullptr;
    BitmapButton* listButton = nullptr;
    BitmapButton* treeButton = nullptr;
    HorizontalSplitSizeable* views = nullptr;
    HorizontalSplitSizeable* root = nullptr;
};

TEST_F(MainLayoutTest, PlacesEveryPaneAndButton) {
    const int line = status->GetLineHeight();
    // Left: (804 - 4) x 0.75 = 600 wide; right: the remaining 200.
    EXPECT_EQ(status->geometry(), QRect(0, 0, 600, line));
    EXPECT_EQ(header->geometry(), QRect(604, 0, 200, 28));
    EXPECT_EQ(list->geometry(), QRect(604, 28, 200, 472));

    // Below the status line: (500 - line - 4) x 0.7 for the views, split (600 - 4) x 0.6 = 357.
    const int viewsHeight = static_cast<int>(static_cast<float>(500 - line - 4) * 0.7f);
    // viewsHeight is truncated like the split itself: a line height of 20, for instance, would
    // give 476 x 0.7 = 333.2, so 333.
    EXPECT_EQ(view3d->geometry(), QRect(0, line, 357, viewsHeight));
    EXPECT_EQ(section->geometry(), QRect(361, line, 239, viewsHeight));
    EXPECT_EQ(info->geometry(), QRect(0, line + viewsHeight + 4, 600, 500 - line - viewsHeight - 4));

    // The header's controls, in the header's own coordinates.
    EXPECT_EQ(searchButton->geometry(), QRect(4, 6, 16, 16));
    // In the 200-wide, 28-high header the field is 200 - 70 = 130 wide and (28 - 22) / 2 = 3 down;
    // the list button ends 24 from the right edge (200 - 24 - 16 = 160) and the tree button 4 from
    // it (200 - 4 - 16 = 180).
    EXPECT_EQ(field->geometry(), QRect(24, 3, 130, 22));
    EXPECT_EQ(listButton->geometry(), QRect(160, 6, 16, 16));
    EXPECT_EQ(treeButton->geometry(), QRect(180, 6, 16, 16));

    // The reset button sits 4 from the left and 8 above the bottom of the 3D pane.
    EXPECT_EQ(resetButton->geometry(), QRect(4, viewsHeight - 32, 24, 24));
    for (QWidget* w : std::initializer_list<QWidget*>{status, view3d, section, info, header, list, field})
        EXPECT_TRUE(w->isVisible());

    // Runs only with the variable set, and the result of save is not checked, so the test passes
    // either way.
    if (const char* path = std::getenv("TORSANEL_LAYOUT_SCREENSHOT"))
        window.grab().save(QString::fromLocal8Bit(path));
}

TEST_F(MainLayoutTest, ClosingTheSectionPaneGivesTheWholeWidthToThe3DPane) {
    // A ratio of 1 gives the left side all of 600 - 4 = 596, so the gap is still taken, and the
    // section pane is expected to be hidden rather than zero wide.
    views->SetRatio(1.0f);
    FlushLayout();
    EXPECT_TRUE(section->isHidden());
    EXPECT_EQ(view3d->geometry(), QRect(0, status->GetLineHeight(), 596, view3d->height()));
    // The reset button moves with the pane it sits in.
    EXPECT_EQ(resetButton->geometry().topLeft(), QPoint(4, view3d->height() - 32));
}

} // namespace
} // namespace torsanel
