#pragma once

#include "app/Panes.h"
#include "panes/IApplicationFunctions.h"

#include <QPoint>
#include <QString>

#include <optional>
#include <span>
#include <vector>

namespace torsanel {

class ISelectionNode;
struct SelectionChange;

// What the panes ask of the rest of the program, answered from the core: a pane asks the core to
// change (the selection, the structures shown), the core changes, and every pane shows it. Panes
// never call each other; this is the one place that knows them all.
class PaneRequests : public IApplicationFunctions {
  public:
    // dataDirectory is the model folder with a trailing "/" (the pages are named relative to it).
    PaneRequests(const Panes& panes, const Core& core, const QString& dataDirectory);

    // The core's selection changed: every pane shows it (the core calls this).
    void ShowSelection(const SelectionChange& change);
    // A link in the information pane opened page: the structures whose page it is become the
    // selection, as a click in the list would make them, so that page and selection agree.
    void SelectStructuresOfPage(const QString& page);
    // The commands that need a selection are off without one.
    void EnableSelectionCommands();

    // IApplicationFunctions
    void RedrawView3D() override;
    void MoveView3D() override;
    void EndView3DMotion() override;
    void RedrawAll() override;
    void SelectStructureInTree(const ISceneNode* node) override;
    void ToggleSelected(ISelectionNode* node) override;
    void SelectStructures(const std::vector<ISelectionNode*>& nodes, ISelectionNode* current) override;
    QString GetStructureLabel(const ISceneNode* node) override;
    void RunStructureCommand(StructureCommand id, ISelectionNode* clicked) override;
    void SetStructuresVisible(const std::vector<ISelectionNode*>& nodes, bool visible) override;
    void ShowTreeMode() override;
    void ShowListMode() override;
    void SearchStructures(const QString& text) override;
    void SetStatusText(const QString& text) override;
    bool ToggleSectionView() override;
    void EnsureSectionViewShown() override;
    void Select(ISelectionNode* node) override;
    bool SelectBestMatch() override;
    void FocusStructureList() override;
    void FocusView3D() override;

  private:
    // Turns the 3D view to fit targets, or with none the visible structures, keeping its direction.
    void Frame(const std::vector<ISelectionNode*>& targets);
    // Label: every target labelled at its centre; with viewPoint (a point of the 3D view, logical
    // pixels, where the command was asked for) the structure under it is labelled at that point.
    void AddLabels(std::span<ISelectionNode* const> targets, std::optional<QPoint> viewPoint);
    // Where a Label command pins the label of the structure under it: the point of the 3D view its
    // context menu was opened at, or under the pointer when the key was pressed over the view.
    std::optional<QPoint> LabelPoint() const;

    const Panes& panes_;
    const Core& core_;
    const QString& dataDirectory_;
};

} // namespace torsanel
