#include "view3d/gl/OpenGLGraphicsCalls.h"

#include <GL/gl.h>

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

OpenGLGraphicsCalls& OpenGLGraphicsCalls::Instance() {
    static OpenGLGraphicsCalls calls;
    return calls;
}

} // namespace torsanel
