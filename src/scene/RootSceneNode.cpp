#include "scene/RootSceneNode.h"

#include "scene/IDeferredRenderNode.h"
#include "scene/RenderContext.h"

#include <algorithm>

namespace torsanel {

RootSceneNode::RootSceneNode(InputStream& in, ISceneNode*) : ISceneNode(in, nullptr) {}

RootSceneNode::RootSceneNode() : ISceneNode(nullptr) {}

Matrix34 RootSceneNode::GetLocalTransform(RenderContext&) {
    return matrix_;
}

Matrix34 RootSceneNode::GetWorldTransform(RenderContext&) {
    return matrix_;
}

void RootSceneNode::Draw(RenderContext& context) {
    matrix_ = context.viewMatrix;
    ISceneNode::Draw(context);

    context.deferredPass = true;
    // Taken out of the context so that drawing an entry can never invalidate the list being walked.
    std::vector<DeferredEntry> entries = std::move(context.deferred);
    context.deferred.clear();
    std::sort(entries.begin(), entries.end(), [](const DeferredEntry& a, const DeferredEntry& b) {
        return a.layer < b.layer || (a.layer == b.layer && a.depth < b.depth);
    });
    // Larger layers first: translucent structures (layer 0) before the section marker (layer -1).
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        it->node->RenderDeferred(context);
}

void RootSceneNode::Leave(RenderContext&) {
    matrix_ = Identity();
}

void RootSceneNode::Write(OutputStream& out) {
    RenumberPostOrder();
    ISceneNode::Write(out);
}

} // namespace torsanel
