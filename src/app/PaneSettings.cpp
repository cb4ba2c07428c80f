/*
 * Copies the window geometry, the layout's split shares and the panes' modes into a
 * RememberedState and applies one back. RestoreWindow deals with the window's geometry alone;
 * RestorePanes sets the radiological and cut-in-3D switches, the section orientation and the list
 * or tree mode.
 */
#include "app/PaneSettings.h"

#include "app/MainLayout.h"
#include "app/MainWindow.h"
#include "app/UsableGeometry.h"
#include "panes/section/SectionWindow.h"
#include "panes/structures/SelectionNodeWindow.h"
#include "panes/view3d/OpenGLWindow.h"

namespace torsanel {

RememberedState RememberPanes(const Panes& panes) {
    RememberedState state;
    state.windowGeometry = panes.mainWindow->saveGeometry();
    panes.layout->Remember(state);
    state.treeMode = panes.list->IsTreeMode();
    state.orientation = panes.section->Orientation();
    state.radiological = panes.section->IsRadiological();
    state.cut3D = panes.view->IsCut3D();
    return state;
}

void RestoreWindow(const RememberedState& remembered, const Panes& panes) {
    // An empty geometry (nothing saved yet) or one IsUsableWindowGeometry rejects leaves the
    // window at its default size.
    if (!remembered.windowGeometry.isEmpty() && IsUsableWindowGeometry(remembered.windowGeometry))
        panes.mainWindow->restoreGeometry(remembered.windowGeometry);
}

void RestorePanes(const RememberedState& remembered, const Panes& panes) {
    panes.section->SetRadiological(remembered.radiological);
    panes.view->SetCut3D(remembered.cut3D);
    panes.section->ShowOrientation(remembered.orientation);
    // The stored flag picks exactly one of the two list modes.
    if (remembered.treeMode)
        panes.list->ShowTree();
    else
        panes.list->ShowList();
}

} // namespace torsanel
