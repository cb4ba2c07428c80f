/*
 * Carries requests from the panes to the core and spreads the core's changes back out to the
 * panes. Selection requests go to core_.selection, which calls ShowSelection back so that the
 * list, the 3D view, the section view, the information pane, the status line and the menu all
 * follow. Changes to visibility and labels are wrapped in core_.undo steps, and layout requests go
 * to the main layout.
 */
#include "app/PaneRequests.h"

#include "app/CommandIds.h"
#include "app/MainLayout.h"
#include "app/MainWindow.h"
#include "app/PaneAccess.h"
#include "app/StatusLine.h"
#include "app/UndoSteps.h"
#include "commands/EntryRule.h"
#include "commands/MainMenu.h"
#include "commands/StructureCommands.h"
#include "commands/StructureLabels.h"
#include "commands/StructureSelection.h"
#include "panes/NameText.h"
#include "panes/info/InformationWindow.h"
#include "panes/section/SectionWindow.h"
#include "panes/structures/SelectionNodeWindow.h"
#include "panes/view3d/OpenGLWindow.h"
#include "scene/RenderContext.h"
#include "scene/RenderSceneNode.h"
#include "selection/ISelectionNode.h"
#include "selection/RootSelectionNode.h"
#include "selection/SceneSelectionNode.h"

#include <QAction>
#include <QCursor>
#include <QDir>

namespace torsanel {

PaneRequests::PaneRequests(const Panes& panes, const Core& core, const QString& dataDirectory)
    : panes_(panes), core_(core), dataDirectory_(dataDirectory) {}

// last can be null when the selection is empty; the name passed to the announcement is then empty.
void PaneRequests::ShowSelection(const SelectionChange& change) {
    const StructureSelection& selection = *core_.selection;
    ISelectionNode* last = selection.Last();
    // A new information page loads only when the change names a structure that has one.
    if (change.page && change.page->HasInfoPage())
        panes_.info->LoadPage(dataDirectory_ + QString::fromStdString(change.page->GetInfoPage()));
    // A structure a search keeps out of the list is selected all the same: the list shows it selected
    // once it lists it again.
    panes_.list->ShowSelection(selection.Nodes());
    panes_.list->RefreshStates();
    panes_.view->FocusSelection(last);
    panes_.section->Invalidate();
    // Going from several structures selected to one or none clears the count; a status text set
    // for other reasons is left as it was while the selection stays at one or fewer.
    if (selection.Count() > 1)
        SetStatusText(QStringLiteral("%1 structures selected").arg(selection.Count()));
    else if (change.countBefore > 1)
        SetStatusText(QString());
    // A screen reader hears what is selected, from the view that shows it.
    AnnounceInPane(panes_.view,
                   SelectionAnnouncement(selection.Count(), last ? NameToText(last->GetName()) : QString()));
    EnableSelectionCommands();
}

void PaneRequests::SelectStructuresOfPage(const QString& page) {
    // Pages are named in the node list relative to the model folder.
    const QString name = QDir(QDir(dataDirectory_).canonicalPath()).relativeFilePath(page);
    std::vector<ISelectionNode*> found;
    for (SceneSelectionNode* entry : core_.tree->entries) {
        // cleanPath evens out forms such as "a/./b.html" before the exact comparison.
        if (entry->HasInfoPage() && QDir::cleanPath(QString::fromStdString(entry->GetInfoPage())) == name)
            found.push_back(entry);
    }
    // The start page, the help: no structure's page, so the selection stays.
    if (!found.empty())
        core_.selection->Set(std::move(found), PageRule::Keep);
}

void PaneRequests::EnableSelectionCommands() {
    for (const StructureCommandInfo* row : MenuCommands(MainMenu)) {
        // Commands without a menu action, or without the needsSelection flag, are left as they
        // are.
        if (QAction* action = panes_.mainWindow->FindCommand(static_cast<int>(row->id));
            action && row->needsSelection)
            action->setEnabled(!core_.selection->Empty());
    }
}

void PaneRequests::RedrawView3D() {
    panes_.view->RequestRedraw();
}

void PaneRequests::MoveView3D() {
    panes_.view->RequestMovingRedraw();
}

void PaneRequests::EndView3DMotion() {
    panes_.view->EndMovingRedraw();
}

void PaneRequests::RedrawAll() {
    RedrawView3D();
    panes_.list->RefreshStates();
    panes_.section->Invalidate();
}

// A node with no entry in the tree empties the selection.
void PaneRequests::SelectStructureInTree(const ISceneNode* node) {
    // The entry alone, whatever keys are held (a Shift+click in a view is a plain click there), listed
    // in the list or not.
    if (ISelectionNode* entry = FindEntry(*core_.tree, node))
        core_.selection->SetClicked({entry}, entry);
    else
        core_.selection->SelectOnly(nullptr);
}

void PaneRequests::ToggleSelected(ISelectionNode* node) {
    core_.selection->Toggle(node);
}

void PaneRequests::SelectStructures(const std::vector<ISelectionNode*>& nodes, ISelectionNode* current) {
    core_.selection->SetClicked(nodes, current);
}

void PaneRequests::Select(ISelectionNode* node) {
    core_.selection->SelectOnly(node);
}

QString PaneRequests::GetStructureLabel(const ISceneNode* node) {
    return NameToText(EntryNameFor(*core_.tree, node));
}

void PaneRequests::RunStructureCommand(StructureCommand id, ISelectionNode* clicked) {
    const StructureCommandInfo* row = FindStructureCommand(static_cast<int>(id));
    if (!row)
        return;
    // targets comes from the selection and the clicked entry, and is collected before the switch
    // so that every case works on the same set.
    const std::vector<ISelectionNode*> targets = core_.selection->TargetsFor(clicked);
    UndoSteps& undo = *core_.undo;
    switch (id) {
    case StructureCommand::Hide:
    case StructureCommand::HideOthers:
    case StructureCommand::ShowAll:
    case StructureCommand::ResetVisibility:
    case StructureCommand::SeeThrough:
    case StructureCommand::FadeOthers:
        // Each of these becomes one undo step named by the command's menu text; the lambda runs
        // the command inside it.
        undo.Change(QString::fromLatin1(row->text), [&] { core_.commands->Run(id, targets); });
        break;
    case StructureCommand::Label:
        undo.Change(QString::fromLatin1(row->text), [&] { AddLabels(targets, LabelPoint()); });
        break;
    case StructureCommand::ClearLabels:
        undo.Change(QString::fromLatin1(row->text), [&] { core_.labels->Clear(); });
        break;
    // Clearing the selection goes through no undo step.
    case StructureCommand::SelectNone:
        Select(nullptr);
        break;
    case StructureCommand::FrameSelection:
        Frame(targets);
        break;
    // Commands listed but not handled here do nothing.
    default:
        break;
    }
}

void PaneRequests::Frame(const std::vector<ISelectionNode*>& targets) {
    // An identity transform in draw mode serves as the query for measuring the framing box.
    RenderContext query(Identity(), ModeDraw);
    panes_.view->FrameBox(core_.commands->FramingBox(targets, query));
}

void PaneRequests::AddLabels(std::span<ISelectionNode* const> targets, std::optional<QPoint> viewPoint) {
    const ISelectionNode* clicked = nullptr;
    std::optional<Vec3> point;
    if (viewPoint) {
        // With no structure picked at the point, clicked and point stay empty and every target is
        // labelled at its centre.
        if (RenderSceneNode* node = panes_.view->Pick(*viewPoint)) {
            clicked = FindEntry(*core_.tree, node);
            point = panes_.view->SurfacePoint(*viewPoint, *node);
        }
    }
    RenderContext query(Identity(), ModeDraw);
    torsanel::AddLabels(*core_.labels, targets, query, clicked, point);
}

std::optional<QPoint> PaneRequests::LabelPoint() const {
    // Asked for in the 3D view's context menu: where it was opened.
    if (const std::optional<QPoint> menu = panes_.view->MenuPoint())
        return menu;
    // By key while the pointer is over the 3D view, which has the keyboard focus: under the pointer.
    const QPoint pointer = panes_.view->mapFromGlobal(QCursor::pos());
    // The pointer counts only when the 3D view has focus and the pointer lies inside the view, in
    // view coordinates.
    if (panes_.view->hasFocus() && panes_.view->rect().contains(pointer))
        return pointer;
    return std::nullopt;
}

void PaneRequests::SetStructuresVisible(const std::vector<ISelectionNode*>& nodes, bool visible) {
    // One node gives a step such as "Hide Liver"; three give "Hide 3 Structures".
    const QString what = nodes.size() == 1 ? NameToText(nodes.front()->GetName())
                                           : QStringLiteral("%1 Structures").arg(nodes.size());
    core_.undo->Change((visible ? QStringLiteral("Show ") : QStringLiteral("Hide ")) + what, [&] {
        for (ISelectionNode* node : nodes)
            node->SetVisible(visible);
    });
}

void PaneRequests::ShowTreeMode() {
    panes_.list->ShowTree();
}

void PaneRequests::ShowListMode() {
    panes_.list->ShowList();
}

void PaneRequests::SearchStructures(const QString& text) {
    panes_.list->Search(text);
}

bool PaneRequests::SelectBestMatch() {
    return panes_.list->SelectBestMatch();
}

void PaneRequests::FocusStructureList() {
    panes_.list->FocusList();
}

void PaneRequests::FocusView3D() {
    panes_.view->setFocus(Qt::OtherFocusReason);
}

void PaneRequests::SetStatusText(const QString& text) {
    panes_.statusLine->SetText(text);
    // The line is painted, not a label: its text reaches a screen reader this way.
    AnnounceInPane(panes_.statusLine, text);
}

bool PaneRequests::ToggleSectionView() {
    // Returns the new state, so the caller can show it as a check mark.
    const bool open = !panes_.layout->SectionShown();
    panes_.layout->ShowSection(open);
    panes_.section->UpdateMarkerVisibility();
    return open;
}

// Never closes the section view, and an open one keeps its share.
void PaneRequests::EnsureSectionViewShown() {
    if (!panes_.layout->SectionShown())
        panes_.layout->ShowSection(true);
}

} // namespace torsanel
