/*
 * Gives a transform node its world matrix and its subtree's bounds in its parent's frame.
 */
#include "scene/ITransformSceneNode.h"

#include "scene/RenderContext.h"

namespace torsanel {

Matrix34 ITransformSceneNode::GetWorldTransform(RenderContext& context) {
    // The matrix, which recurses up through the parents, is recomputed once per context stamp;
    // later calls with the same stamp reuse cachedWorld_.
    if (cacheStamp_ != context.stamp) {
        cacheStamp_ = context.stamp;
        const Matrix34 parentWorld = GetParent() ? GetParent()->GetWorldTransform(context) : Identity();
        cachedWorld_ = Compose(parentWorld, GetTransform(context));
    }
    return cachedWorld_;
}

BoundingBox ITransformSceneNode::GetBounds(RenderContext& context) {
    return TransformBox(ISceneNode::GetBounds(context), GetTransform(context));
}

} // namespace torsanel
