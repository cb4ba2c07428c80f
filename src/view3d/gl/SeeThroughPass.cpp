#include "view3d/gl/SeeThroughPass.h"

#include "scene/RenderContext.h"
#include "scene/RenderSceneNode.h"
#include "view3d/gl/GlSwitches.h"

#include <GL/gl.h>

namespace torsanel {

namespace {

// OpenGL's default diffuse reflectance, with the alpha a lit fragment takes.
void SetDiffuseAlpha(float alpha) {
    const GLfloat diffuse[] = {0.8f, 0.8f, 0.8f, alpha};
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
}

} // namespace

bool DeferSeeThrough(RenderContext& context, RenderSceneNode& node) {
    if (context.mode == ModePick)
        return true;
    if (context.deferredPass)
        return false;
    // The render node has just loaded its transform: the box's centre in eye coordinates, and its
    // distance in front of the eye as the sort key (the root draws larger keys first).
    const BoundingBox box = node.GetBounds(context);
    const Vec3 centre = IsEmpty(box) ? Vec3{} : (box.min + box.max) * 0.5f;
    const float distance = -TransformPoint(context.modelMatrix, centre).z;
    context.deferred.push_back({&node, kSeeThroughLayer, distance});
    return true;
}

void BeginSeeThrough(RenderContext& context) {
    SetSwitch(context, BlendOn, true);
    SetSwitch(context, DepthWriteOn, false);
    SetDiffuseAlpha(kSeeThroughOpacity);
}

void EndSeeThrough(RenderContext&) {
    SetDiffuseAlpha(1.0f);
}

} // namespace torsanel
