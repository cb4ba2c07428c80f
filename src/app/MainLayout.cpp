/*
 * Builds and drives the tree of sizeable items that places the panes in the main window's client
 * area. Build makes every item through Keep, which gives items_ ownership, and links them as raw
 * pointers: the main horizontal split holds the left column (status line over a vertical split of
 * the views row above the information pane) and the right column (list header over the list).
 * Place, Remember, SectionShown and ShowSection all work on that tree, so Build must run first.
 */
#include "app/MainLayout.h"

#include "app/MainWindow.h"
#include "app/StatusLine.h"
#include "app/ViewerSettings.h"
#include "layout/FlushLayout.h"
#include "layout/GroupSizeable.h"
#include "layout/HWndSizeable.h"
#include "layout/HeaderSizeable.h"
#include "layout/HorizontalSplitSizeable.h"
#include "layout/VerticalSplitSizeable.h"
#include "panes/info/InformationWindow.h"
#include "panes/section/SectionWindow.h"
#include "panes/structures/SelectionNodeWindow.h"
#include "panes/structures/SelectionWindowHeader.h"
#include "panes/view3d/OpenGLWindow.h"

namespace torsanel {

namespace {

// Width in pixels of the bar between the two sides of each of the three splits.
constexpr int kSplitBarWidth = 4;

// The right and bottom edges come out exclusive: left 10 and width 100 give right 110, not
// QRect::right()'s 109.
LayoutRect ToLayoutRect(const QRect& r) {
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

} // namespace

MainLayout::MainLayout() = default;
MainLayout::~MainLayout() = default;

// items_ owns the new item; the cast back to T is sound because the last element was just made as
// a T.
template <typename T, typename... Args> T* MainLayout::Keep(Args&&... args) {
    items_.push_back(std::make_unique<T>(std::forward<Args>(args)...));
    return static_cast<T*>(items_.back().get());
}

// Each split starts from its share in remembered and is linked to the items inside it by raw
// pointers that stay valid only while items_ holds them.
void MainLayout::Build(const Panes& panes, const RememberedState& remembered) {
    QWidget* client = panes.mainWindow->ClientArea();

    // The 3D view and its button layout are sized as one group, as are the section view and its
    // reset button.
    GroupSizeable* view3d = Keep<GroupSizeable>();
    view3d->Add(Keep<HWndSizeable>(panes.view));
    view3d->Add(panes.view->buttonLayout());
    GroupSizeable* section = Keep<GroupSizeable>();
    section->Add(Keep<HWndSizeable>(panes.section));
    section->Add(panes.section->ResetButtonLayout());
    sectionSplit_ =
        Keep<HorizontalSplitSizeable>(client, view3d, section, kSplitBarWidth, remembered.sectionShare);
    // The 3D view is told of changes to the split beside it.
    sectionSplit_->SetObserver(panes.view);

    viewsOverInfo_ = Keep<VerticalSplitSizeable>(client, sectionSplit_, Keep<HWndSizeable>(panes.info),
                                                 kSplitBarWidth, remembered.viewsShare);
    // The status line takes a strip one text line high above the views and the information pane.
    HeaderSizeable* left = Keep<HeaderSizeable>(Keep<HWndSizeable>(panes.statusLine), viewsOverInfo_,
                                                panes.statusLine->GetLineHeight());

    GroupSizeable* header = Keep<GroupSizeable>();
    header->Add(Keep<HWndSizeable>(panes.listHeader));
    header->Add(panes.listHeader->Sizer());
    HeaderSizeable* right =
        Keep<HeaderSizeable>(header, Keep<HWndSizeable>(panes.list), SelectionWindowHeader::kHeight);

    // The outermost split divides the left column from the list column and is the root that Place
    // sizes.
    mainSplit_ = Keep<HorizontalSplitSizeable>(client, left, right, kSplitBarWidth, remembered.leftShare);
    root_ = mainSplit_;
}

// Sizes arriving before Build find root_ null and are dropped.
void MainLayout::Place(const QRect& rect) {
    if (!root_)
        return;
    root_->SetRect(ToLayoutRect(rect));
    FlushLayout();
}

void MainLayout::Remember(RememberedState& state) const {
    state.leftShare = mainSplit_->GetRatio();
    state.viewsShare = viewsOverInfo_->GetRatio();
    state.sectionShare = sectionSplit_->GetRatio();
}

// A share of exactly 1.0 gives the whole row to the 3D view, so any other share counts as shown;
// ShowSection sets 1.0 exactly, so the exact comparison holds.
bool MainLayout::SectionShown() const {
    return sectionSplit_->GetRatio() != 1.0f;
}

void MainLayout::ShowSection(bool shown) {
    // Opening always resets the row to half and half, whatever share the section had before it was
    // closed.
    sectionSplit_->SetRatio(shown ? 0.5f : 1.0f);
    FlushLayout();
}

} // namespace torsanel
