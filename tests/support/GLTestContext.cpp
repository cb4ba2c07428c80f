/*
 * Gives the test process one offscreen OpenGL context and one renderer initialised on it, both
 * made on first use, and builds the text of a flat-colour vertex program. Renderer calls GL first,
 * so the context exists and is current before the renderer's Init looks up functions through it.
 */
#include "support/GLTestContext.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace torsanel::test {

OffscreenGLContext& GL() {
    // The context is made once, on the first call, and kept for the rest of the process; a failed
    // Create stops the whole process.
    static OffscreenGLContext* context = [] {
        auto* c = new OffscreenGLContext;
        std::string error;
        if (!c->Create(error)) {
            std::fprintf(stderr, "no OpenGL context: %s\n", error.c_str());
            std::abort();
        }
        return c;
    }();
    return *context;
}

OpenGLRenderer& Renderer() {
    static OpenGLRenderer* renderer = [] {
        GL().MakeCurrent();
        auto* r = new OpenGLRenderer;
        r->Init(&OffscreenGLContext::GetProcAddress);
        return r;
    }();
    return *renderer;
}

// std::to_string writes six decimals, so a red of 0.5 appears as 0.500000 in the PARAM line.
std::string FlatColourProgram(float r, float g, float b, float a) {
    return "!!ARBvp1.0\n"
           "PARAM mvp[4] = { state.matrix.mvp };\n"
           "PARAM colour = { " +
           std::to_string(r) + ", " + std::to_string(g) + ", " + std::to_string(b) + ", " +
           std::to_string(a) +
           " };\n"
           "DP4 result.position.x, mvp[0], vertex.position;\n"
           "DP4 result.position.y, mvp[1], vertex.position;\n"
           "DP4 result.position.z, mvp[2], vertex.position;\n"
           "DP4 result.position.w, mvp[3], vertex.position;\n"
           "MOV result.color, colour;\n"
           "END\n";
}

} // namespace torsanel::test
