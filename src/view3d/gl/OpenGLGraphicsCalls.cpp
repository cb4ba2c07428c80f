#include "view3d/gl/OpenGLGraphicsCalls.h"

// Buffer objects are core in the compatibility context the viewer asks for.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstddef>

namespace torsanel {

void OpenGLGraphicsCalls::LoadModelview(const std::array<float, 16>& matrix) {
    glLoadMatrixf(matrix.data());
}

void OpenGLGraphicsCalls::SetCullFace(bool back) {
    glCullFace(back ? GL_BACK : GL_FRONT);
}

void OpenGLGraphicsCalls::LoadName(std::uint32_t name) {
    glLoadName(name);
}

void OpenGLGraphicsCalls::CallList(std::uint32_t list) {
    glCallList(list);
}

void OpenGLGraphicsCalls::DrawMesh(const MeshBuffers& mesh) {
    if (mesh.vertexBuffer == 0)
        return;
    // Offsets into the bound buffer are passed where OpenGL takes pointers.
    const auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
    const std::size_t normals = std::size_t{mesh.vertexCount} * 3 * sizeof(float);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, at(0));
    glNormalPointer(GL_FLOAT, 0, at(normals));
    if (mesh.textured) {
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, 0, at(2 * normals));
    }
    if (mesh.indexBuffer != 0) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh.indexCount), GL_UNSIGNED_SHORT, at(0));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    } else {
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(mesh.vertexCount));
    }
    // Everything else the frame draws comes from display lists and single calls: leave no array on.
    if (mesh.textured)
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void OpenGLGraphicsCalls::SetClipPlane(const std::array<double, 4>* eyePlane) {
    if (!eyePlane) {
        glDisable(GL_CLIP_PLANE0);
        return;
    }
    // OpenGL keeps the plane in eye coordinates through the modelview in force when it is given.
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glClipPlane(GL_CLIP_PLANE0, eyePlane->data());
    glPopMatrix();
    glEnable(GL_CLIP_PLANE0);
}

void OpenGLGraphicsCalls::ClearStencil() {
    glStencilMask(0xFF);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
}

void OpenGLGraphicsCalls::SetCutStep(CutStep step) {
    // Alpha stays masked, as the renderer keeps it.
    const GLboolean colour = step == CutStep::CountCrossings ? GL_FALSE : GL_TRUE;
    glColorMask(colour, colour, colour, GL_FALSE);
    glDepthFunc(step == CutStep::Off ? GL_LEQUAL : GL_ALWAYS);
    switch (step) {
    case CutStep::Off:
    case CutStep::OverEverything:
        glDisable(GL_STENCIL_TEST);
        return;
    case CutStep::CountCrossings:
        glStencilFunc(GL_ALWAYS, 0, 0xFF);
        glStencilMask(kCrossingBit);
        glStencilOp(GL_KEEP, GL_INVERT, GL_INVERT);
        break;
    case CutStep::FillInside:
        // Passes where the crossing bit is set ((0x80 & 1) != bit); writing 0x80 through the mask
        // 0x81 clears the crossing bit and sets the capped bit.
        glStencilFunc(GL_NOTEQUAL, static_cast<GLint>(kCappedBit), kCrossingBit);
        glStencilMask(kCrossingBit | kCappedBit);
        glStencilOp(GL_KEEP, GL_REPLACE, GL_REPLACE);
        break;
    case CutStep::OutsideCaps:
        glStencilFunc(GL_EQUAL, 0, kCappedBit);
        glStencilMask(0);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        break;
    }
    glEnable(GL_STENCIL_TEST);
}

void OpenGLGraphicsCalls::DrawQuad(const std::array<Vec3, 4>& corners, const std::array<float, 3>& colour) {
    glColor3f(colour[0], colour[1], colour[2]);
    glBegin(GL_QUADS);
    for (const Vec3& c : corners)
        glVertex3f(c.x, c.y, c.z);
    glEnd();
}

OpenGLGraphicsCalls& OpenGLGraphicsCalls::Instance() {
    static OpenGLGraphicsCalls calls;
    return calls;
}

} // namespace torsanel
