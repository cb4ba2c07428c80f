#pragma once

#include "app/Panes.h"

#include <QRect>

#include <memory>
#include <vector>

namespace torsanel {

class HorizontalSplitSizeable;
class ISizeable;
class VerticalSplitSizeable;
struct RememberedState;

// Where the panes sit in the main window's client area: the views beside each other above the
// information pane, with the status line on top, beside the structure list under its header. The
// splits between them keep their shares between runs.
class MainLayout {
  public:
    MainLayout();
    ~MainLayout();
    MainLayout(const MainLayout&) = delete;
    MainLayout& operator=(const MainLayout&) = delete;

    // The shares come from remembered.
    void Build(const Panes& panes, const RememberedState& remembered);
    // The client area's rectangle; nothing before Build (sizes arrive while the window is built).
    void Place(const QRect& rect);
    // The splits' shares, for the settings.
    void Remember(RememberedState& state) const;

    // The section view has room beside the 3D view.
    bool SectionShown() const;
    // Opens the section view at half the row, or closes it.
    void ShowSection(bool shown);
    HorizontalSplitSizeable* sectionSplit() const { return sectionSplit_; }

  private:
    template <typename T, typename... Args> T* Keep(Args&&... args);

    // Items do not own each other, so the layout keeps them all.
    std::vector<std::unique_ptr<ISizeable>> items_;
    ISizeable* root_ = nullptr;
    HorizontalSplitSizeable* sectionSplit_ = nullptr;
    HorizontalSplitSizeable* mainSplit_ = nullptr;
    VerticalSplitSizeable* viewsOverInfo_ = nullptr;
};

} // namespace torsanel
