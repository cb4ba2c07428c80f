#include "view3d/gl/DrawPacer.h"

#include <GL/gl.h>

namespace torsanel {

namespace {
// Per thread: each thread has its own current context.
thread_local std::size_t t_sinceFlush = 0;
thread_local std::size_t t_frame = 0;
} // namespace

void DrawPacer::Reset() {
    t_sinceFlush = 0;
    t_frame = 0;
}

void DrawPacer::Drew(std::size_t triangles) {
    t_sinceFlush += triangles;
    t_frame += triangles;
    if (t_sinceFlush < kTrianglesPerFlush)
        return;
    t_sinceFlush = 0;
    glFlush();
}

std::size_t DrawPacer::FrameTriangles() {
    return t_frame;
}

} // namespace torsanel
