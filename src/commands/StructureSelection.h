#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace torsanel {

class ISelectionNode;

// Whether a change shows the page of the structure that ends up last (the information pane's).
enum class PageRule {
    // Always: a plain click, a name given on the command line or in a view file.
    Show,
    // Only when it was not selected before: one that is last now because others left (a search, a
    // Ctrl+click) keeps the page as it is.
    ShowIfNew,
    // Never: the page is the reason for the change (a link followed in the information pane).
    Keep,
};

// What one change did, for those who show the selection.
struct SelectionChange {
    // How many structures were selected before.
    std::size_t countBefore = 0;
    // The structure whose page is to show now; null keeps the page.
    ISelectionNode* page = nullptr;
};

// The structures the user has selected, in the order they were clicked: the last is the one clicked
// last, whose page the information pane shows. It keeps the highlight bits of the scene in step:
// every selected structure is highlighted, nothing else. Entries may share render nodes, so a change
// clears the old highlight first and then sets the new one; a node shared with a structure that stays
// selected stays highlighted.
//
// Selection flows one way: a pane asks this object to change, it tells every observer, and each pane
// shows the selection from here. No pane keeps a selection of its own that others follow.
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

    // Called after every change, in the order they were added (observers live as long as this).
    using Observer = std::function<void(const SelectionChange&)>;
    void AddObserver(Observer observer) { observers_.push_back(std::move(observer)); }

    // A plain click: node alone, its page shown; null selects none.
    void SelectOnly(ISelectionNode* node);
    // Ctrl+click: adds node as the last, or takes it out when it is selected already. Null: nothing.
    void Toggle(ISelectionNode* node);
    // A range (Shift+click in the list) or any other whole selection, the clicked one last. Null
    // nodes are left out; a node given twice counts once, at its last place.
    void Set(std::vector<ISelectionNode*> nodes, PageRule page = PageRule::ShowIfNew);
    // A click in a pane: nodes are what it selects (the list's selected items, or the one structure
    // clicked in a view), current the one clicked (null when no click made the change). Those selected
    // before keep their order, the new ones follow, and current is last; a click on one selected
    // already but not last shows its page.
    void SetClicked(const std::vector<ISelectionNode*>& nodes, ISelectionNode* current);
    // Esc.
    void Clear() { Set({}); }

    // What a context-menu command acts on: the whole selection when the clicked structure is part of
    // it, else the clicked one alone; the selection when clicked is null (keys, the main menu).
    std::vector<ISelectionNode*> TargetsFor(ISelectionNode* clicked) const;

  private:
    std::vector<ISelectionNode*> nodes_;
    std::vector<Observer> observers_;
};

} // namespace torsanel
