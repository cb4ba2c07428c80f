#include "view3d/gl/DrawPacer.h"

#include <GL/gl.h>

namespace torsanel {

namespace {
// Per thread: each thread has its own current context.
thread_local std::size_t t_sinceFlush = 0;
} // namespace

void DrawPacer::Reset() {
    t_sinceFlush = 0;
}

void DrawPacer::Drew(std::size_t triangles) {
    t_sinceFlush += triangles;
    if (t_sinceFlush < kTrianglesPerFlush)
        return;
    t_sinceFlush = 0;
    glFlush();
}

} // namespace torsanel
