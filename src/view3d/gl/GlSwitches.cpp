/*
 * Keeps the context's glState bits in step with OpenGL, so that a switch costs an OpenGL call only
 * when its bit actually flips; depth writes go through glDepthMask, every other switch through
 * glEnable or glDisable.
 */
#include "view3d/gl/GlSwitches.h"

#include "scene/RenderContext.h"

#include <GL/gl.h>
#include <GL/glext.h>

namespace torsanel {

namespace {
GLenum CapabilityOf(std::uint32_t bit) {
    switch (bit) {
    case BlendOn:
        return GL_BLEND;
    case VertexProgramOn:
        return GL_VERTEX_PROGRAM_ARB;
    case LightingOn:
        return GL_LIGHTING;
    case Texture2DOn:
        return GL_TEXTURE_2D;
    case CullFaceOn:
        return GL_CULL_FACE;
    default:
        return 0;
    }
}
} // namespace

void SetSwitch(RenderContext& context, std::uint32_t bit, bool on) {
    // The cached bit already matches the request, so nothing is called.
    if (((context.glState & bit) != 0) == on)
        return;
    if (on)
        context.glState |= bit;
    else
        context.glState &= ~bit;
    if (bit == DepthWriteOn) {
        glDepthMask(on ? GL_TRUE : GL_FALSE);
        return;
    }
    const GLenum capability = CapabilityOf(bit);
    if (on)
        glEnable(capability);
    else
        glDisable(capability);
}

} // namespace torsanel
