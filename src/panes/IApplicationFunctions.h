#pragma once

#include "commands/StructureCommand.h"

#include <QString>

#include <vector>

namespace torsanel {

class ISceneNode;
class ISelectionNode;

// What a pane may ask of the rest of the program. Panes never call each other: the 3D view, the
// section view, the structure list and its header reach one another only through this interface,
// which the application implements and pane tests implement to observe the calls.
// Texts are already decoded for the screen (see NameText.h).
class IApplicationFunctions {
  public:
    virtual ~IApplicationFunctions() = default;
    // Asks the 3D view for one repaint; requests before it happens merge into one.
    virtual void RedrawView3D() = 0;
    // The 3D view's repaint, the list's check images and the section view's repaint.
    virtual void RedrawAll() = 0;
    // The list selects the entry of node (null or no entry: clears the list's selection).
    virtual void SelectStructureInTree(const ISceneNode* node) = 0;
    // Ctrl+click in the 3D or section view: node joins the selection, or leaves it when it was in it.
    virtual void ToggleSelected(ISelectionNode* node) = 0;
    // The list's own multiple selection: every selected item's node, current the item clicked last
    // (null when the list reports a change no click made).
    virtual void SelectStructures(const std::vector<ISelectionNode*>& nodes, ISelectionNode* current) = 0;
    // The name of the entry of node (EntryRule.h); empty when there is none.
    virtual QString GetStructureLabel(const ISceneNode* node) = 0;
    // A command of the command table, chosen in a pane's context menu. clicked is the structure the
    // menu was opened over, null over empty space: the command acts on the whole selection when
    // clicked is part of it, else on clicked alone. Called once the menu is gone.
    virtual void RunStructureCommand(StructureCommand id, ISelectionNode* clicked) = 0;
    // The list's check boxes and Space: nodes shown or hidden, as one step the user can undo.
    virtual void SetStructuresVisible(const std::vector<ISelectionNode*>& nodes, bool visible) = 0;
    virtual void ShowTreeMode() = 0;
    virtual void ShowListMode() = 0;
    virtual void SearchStructures(const QString& text) = 0;
    virtual void SetStatusText(const QString& text) = 0;
    // Opens the section view at half the row when it has no room, else closes it; answers whether
    // it is now open.
    virtual bool ToggleSectionView() = 0;
    // Opens the section view at half the row when it has no room; otherwise nothing.
    virtual void EnsureSectionViewShown() = 0;
    // Makes node (or none) the current selection and tells every pane.
    virtual void Select(ISelectionNode* node) = 0;

    // The keys of the search field: Enter selects the best match in the list (false when the list is
    // empty) and gives the keyboard focus to the 3D view, Down moves into the list, Esc gives the
    // keyboard focus back to the 3D view. An application without one of these panes may leave them
    // as they are.
    virtual bool SelectBestMatch() { return false; }
    virtual void FocusStructureList() {}
    virtual void FocusView3D() {}
};

} // namespace torsanel
