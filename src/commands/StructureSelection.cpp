/*
 * Holds the ordered selection and keeps the scene highlights and the observers in step with it.
 * Every change goes through Set. Set drops nulls and duplicates, decides whether the page follows
 * the last node, moves the highlight from the old nodes to the new ones, and then tells each
 * observer. SelectOnly, Toggle and SetClicked only build the new list and choose the page rule.
 */
#include "commands/StructureSelection.h"

#include "selection/ISelectionNode.h"

#include <algorithm>
#include <unordered_set>

namespace torsanel {

namespace {

// Keeps each node's last place, so the clicked one given last stays last. A range may hold the whole
// list, so it is one pass from the end rather than a search per node.
std::vector<ISelectionNode*> Distinct(const std::vector<ISelectionNode*>& nodes) {
    std::vector<ISelectionNode*> kept;
    std::unordered_set<ISelectionNode*> seen;
    // Walking from the end keeps each node at its last place. For example, {A, B, A} is met as A,
    // B, (A seen), giving [A, B], which reversed is {B, A}.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if (*it && seen.insert(*it).second)
            kept.push_back(*it);
    }
    std::reverse(kept.begin(), kept.end());
    return kept;
}

} // namespace

bool StructureSelection::Contains(const ISelectionNode* node) const {
    // Null is never reported as selected.
    return node && std::find(nodes_.begin(), nodes_.end(), node) != nodes_.end();
}

void StructureSelection::SelectOnly(ISelectionNode* node) {
    Set(node ? std::vector<ISelectionNode*>{node} : std::vector<ISelectionNode*>{}, PageRule::Show);
}

void StructureSelection::Toggle(ISelectionNode* node) {
    if (!node)
        return;
    // Works on a copy, because Set still needs the old nodes_ to clear their highlight.
    std::vector<ISelectionNode*> nodes = nodes_;
    const auto it = std::find(nodes.begin(), nodes.end(), node);
    if (it != nodes.end())
        nodes.erase(it);
    else
        nodes.push_back(node);
    // The default rule is ShowIfNew: an added node shows its page, and removing a node keeps the
    // page.
    Set(std::move(nodes));
}

void StructureSelection::Set(std::vector<ISelectionNode*> nodes, PageRule page) {
    SelectionChange change;
    change.countBefore = nodes_.size();
    std::vector<ISelectionNode*> kept = Distinct(nodes);
    ISelectionNode* last = kept.empty() ? nullptr : kept.back();
    // Contains still reads the old nodes_ at this point, so ShowIfNew asks whether last was
    // selected before this change.
    if (last && (page == PageRule::Show || (page == PageRule::ShowIfNew && !Contains(last))))
        change.page = last;
    // Every old node is unhighlighted before any new one is highlighted. A render node shared with
    // a structure that stays selected therefore ends highlighted.
    for (ISelectionNode* old : nodes_)
        old->SetHighlighted(false);
    nodes_ = std::move(kept);
    for (ISelectionNode* node : nodes_)
        node->SetHighlighted(true);
    // Observers run after nodes_ is replaced, so they read the new selection.
    for (const Observer& observer : observers_)
        observer(change);
}

void StructureSelection::SetClicked(const std::vector<ISelectionNode*>& nodes, ISelectionNode* current) {
    std::vector<ISelectionNode*> ordered;
    // Previously selected nodes that are still among nodes keep their old order.
    for (ISelectionNode* node : nodes_) {
        if (node != current && std::find(nodes.begin(), nodes.end(), node) != nodes.end())
            ordered.push_back(node);
    }
    // The newly selected nodes follow in the pane's order. For example, old {A, B} with nodes {B,
    // C, D} and current D gives [B], then [B, C], then D is added last.
    for (ISelectionNode* node : nodes) {
        if (node != current && !Contains(node))
            ordered.push_back(node);
    }
    const bool clicked = current && std::find(nodes.begin(), nodes.end(), current) != nodes.end();
    if (clicked)
        ordered.push_back(current);
    // Last() is still the old last here. Clicking a selected node that was not last shows its
    // page; every other case falls to ShowIfNew.
    Set(std::move(ordered), clicked && current != Last() ? PageRule::Show : PageRule::ShowIfNew);
}

std::vector<ISelectionNode*> StructureSelection::TargetsFor(ISelectionNode* clicked) const {
    // A click outside the selection acts on that structure alone and leaves the selection
    // unchanged.
    if (!clicked || Contains(clicked))
        return nodes_;
    return {clicked};
}

} // namespace torsanel
