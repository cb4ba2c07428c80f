#pragma once

#include <cstddef>
#include <vector>

namespace torsanel {

class ISelectionNode;

// The structures the user has selected, in the order they were clicked: the last is the one clicked
// last, whose page the information pane shows. It keeps the highlight bits of the scene in step:
// every selected structure is highlighted, nothing else. Entries may share render nodes, so a change
// clears the old highlight first and then sets the new one; a node shared with a structure that stays
// selected stays highlighted.
class StructureSelection {
  public:
    StructureSelection() = default;
    StructureSelection(const StructureSelection&) = delete;
    StructureSelection& operator=(const StructureSelection&) = delete;

    const std::vector<ISelectionNode*>& Nodes() const { return nodes_; }
    // Null when nothing is selected.
    ISelectionNode* Last() const { return nodes_.empty() ? nullptr : nodes_.back(); }
    std::size_t Count() const { return nodes_.size(); }
    bool Empty() const { return nodes_.empty(); }
    bool Contains(const ISelectionNode* node) const;

    // A plain click: node alone; null selects none.
    void SelectOnly(ISelectionNode* node);
    // Ctrl+click: adds node as the last, or takes it out when it is selected already.
    void Toggle(ISelectionNode* node);
    // A range (Shift+click in the list) or any other whole selection, the clicked one last. Null
    // nodes are left out; a node given twice counts once, at its last place.
    void Set(std::vector<ISelectionNode*> nodes);
    // Esc.
    void Clear() { Set({}); }

    // What a context-menu command acts on: the whole selection when the clicked structure is part of
    // it, else the clicked one alone; the selection when clicked is null (keys, the main menu).
    std::vector<ISelectionNode*> TargetsFor(ISelectionNode* clicked) const;

  private:
    std::vector<ISelectionNode*> nodes_;
};

} // namespace torsanel
