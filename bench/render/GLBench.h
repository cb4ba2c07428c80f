#pragma once

#include "view3d/gl/OpenGLRenderer.h"
#include "view3d/offscreen/OffscreenGLContext.h"

namespace torsanel {

// The context and renderer the OpenGL benchmarks draw with, made by RunGLBenchmarks.
extern OffscreenGLContext* g_gl;
extern OpenGLRenderer* g_renderer;

// A benchmark program's main: makes the context without a window and the renderer, calls
// beforeRun (if any) once they exist, then runs the benchmarks the command line selects. 1 when no
// context can be made.
int RunGLBenchmarks(int argc, char** argv, void (*beforeRun)() = nullptr);

} // namespace torsanel
