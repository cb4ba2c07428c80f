#include "support/GLTestContext.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace torsanel::test {

OffscreenGLContext& GL() {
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

} // namespace torsanel::test
