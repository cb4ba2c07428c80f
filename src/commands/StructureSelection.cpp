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
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if (*it && seen.insert(*it).second)
            kept.push_back(*it);
    }
    std::reverse(kept.begin(), kept.end());
    return kept;
}

} // namespace

bool StructureSelection::Contains(const ISelectionNode* node) const {
    return node && std::find(nodes_.begin(), nodes_.end(), node) != nodes_.end();
}

void StructureSelection::SelectOnly(ISelectionNode* node) {
    Set(node ? std::vector<ISelectionNode*>{node} : std::vector<ISelectionNode*>{});
}

void StructureSelection::Toggle(ISelectionNode* node) {
    if (!node)
        return;
    std::vector<ISelectionNode*> nodes = nodes_;
    const auto it = std::find(nodes.begin(), nodes.end(), node);
    if (it != nodes.end())
        nodes.erase(it);
    else
        nodes.push_back(node);
    Set(std::move(nodes));
}

void StructureSelection::Set(std::vector<ISelectionNode*> nodes) {
    for (ISelectionNode* old : nodes_)
        old->SetHighlighted(false);
    nodes_ = Distinct(nodes);
    for (ISelectionNode* node : nodes_)
        node->SetHighlighted(true);
}

std::vector<ISelectionNode*> StructureSelection::TargetsFor(ISelectionNode* clicked) const {
    if (!clicked || Contains(clicked))
        return nodes_;
    return {clicked};
}

} // namespace torsanel
