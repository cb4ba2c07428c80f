/*
 * Builds and draws the cut of the whole scene by one plane. Rebuild collects one section node per
 * crossed structure, then sorts a list of indices by fill area. DrawAll fills in that sorted order
 * and outlines in list order, drawing highlighted nodes in a second pass so they land on top.
 */
#include "section/SectionSet.h"

#include "scene/ISceneNode.h"
#include "scene/RenderContext.h"
#include "section/CollectSections.h"

#include <algorithm>
#include <numeric>

namespace torsanel {

void SectionSet::Rebuild(ISceneNode* root, const SectionPlane& plane) {
    ClearNodes();
    if (!root)
        return;
    RenderContext context(Identity(), ModeDraw);
    CollectSections(*root, plane, context, nodes_);
    fillOrder_.resize(nodes_.size());
    std::iota(fillOrder_.begin(), fillOrder_.end(), std::size_t{0});
    // The sort is stable, so equal areas keep traversal order; this includes the 0 of every node
    // without a closed loop.
    std::stable_sort(fillOrder_.begin(), fillOrder_.end(), [this](std::size_t a, std::size_t b) {
        return nodes_[a]->FillArea() > nodes_[b]->FillArea();
    });
}

void SectionSet::DrawAll(IDrawTarget& target, const SectionPlane& plane) const {
    for (const std::size_t i : fillOrder_) {
        if (nodes_[i]->IsVisible())
            nodes_[i]->FillSection(target, plane);
    }
    for (const bool highlighted : {false, true}) {
        for (const auto& node : nodes_) {
            if (node->IsVisible() && node->IsHighlighted() == highlighted)
                node->DrawSection(target, plane);
        }
    }
}

std::size_t SectionSet::VisibleCount() const {
    return static_cast<std::size_t>(
        std::count_if(nodes_.begin(), nodes_.end(), [](const auto& node) { return node->IsVisible(); }));
}

} // namespace torsanel
