#include "section/SectionSet.h"

#include "scene/ISceneNode.h"
#include "scene/RenderContext.h"
#include "section/CollectSections.h"

namespace torsanel {

void SectionSet::Rebuild(ISceneNode* root, const SectionPlane& plane) {
    ClearNodes();
    if (!root)
        return;
    RenderContext context(Identity(), ModeDraw);
    CollectSections(*root, plane, context, nodes_);
}

void SectionSet::DrawAll(IDrawTarget& target, const SectionPlane& plane) const {
    for (const auto& node : nodes_) {
        if (node->IsVisible())
            node->DrawSection(target, plane);
    }
}

} // namespace torsanel
