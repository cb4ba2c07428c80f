/*
 * Runs a benchmark program inside one offscreen OpenGL context and renderer, published through
 * g_gl and g_renderer only while the benchmarks run.
 */
#include "GLBench.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace torsanel {

OffscreenGLContext* g_gl = nullptr;
OpenGLRenderer* g_renderer = nullptr;

int RunGLBenchmarks(int argc, char** argv, void (*beforeRun)()) {
    // Qt reads this attribute only when it is set before the application object is made.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QGuiApplication app(argc, argv);
    OffscreenGLContext gl;
    std::string error;
    if (!gl.Create(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    OpenGLRenderer renderer;
    renderer.Init(&OffscreenGLContext::GetProcAddress);
    g_gl = &gl;
    g_renderer = &renderer;
    if (beforeRun)
        beforeRun();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The globals pointed at locals of this function, so they are cleared before those go.
    g_gl = nullptr;
    g_renderer = nullptr;
    return 0;
}

} // namespace torsanel
