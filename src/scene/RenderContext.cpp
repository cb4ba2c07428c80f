/*
 * Builds traversal contexts, each with a new stamp, and passes matrix and name loads on to the
 * graphics calls when there are any. LoadModelMatrix keeps glState's CullBack bit matching the
 * cull face it last set.
 */
#include "scene/RenderContext.h"

#include "scene/IGraphicsCalls.h"

namespace torsanel {

namespace {
std::uint32_t g_stampCounter = 0;
}

RenderContext::RenderContext(const Matrix34& view, std::uint32_t renderMode, IGraphicsCalls* graphics)
    : mode(renderMode), stamp(++g_stampCounter), viewMatrix(view), gl(graphics) {}

void RenderContext::LoadModelMatrix(const Matrix34& m) {
    modelMatrix = m;
    if (gl)
        gl->LoadModelview(ToGLMatrix(m));
    const bool back = Determinant(m) > 0.0f;
    if (back == ((glState & CullBack) != 0))
        return;
    if (back)
        glState |= CullBack;
    else
        glState &= ~std::uint32_t{CullBack};
    if (gl)
        gl->SetCullFace(back);
}

void RenderContext::LoadName(std::uint32_t name) {
    if (gl)
        gl->LoadName(name);
}

} // namespace torsanel
