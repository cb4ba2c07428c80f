/*
 * Brings up a desktop OpenGL compatibility context on Mesa's surfaceless EGL platform, with no
 * window or surface, and tears it down again. Create walks a fixed chain: the platform extension,
 * the platform display, the display's extensions, then the context. Each handle is stored as soon
 * as it exists, so the destructor releases whatever was made even when a later step failed.
 */
#include "view3d/offscreen/SurfacelessContext.h"

#include "view3d/gl/OpenGLExtensions.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

namespace torsanel {

SurfacelessContext::~SurfacelessContext() {
    // Nothing was made when Create never got as far as an initialized display.
    if (!display_)
        return;
    const EGLDisplay display = static_cast<EGLDisplay>(display_);
    if (context_) {
        // A context still current on this thread is released first, so EGL does not defer
        // destroying it until it stops being current.
        if (eglGetCurrentContext() == static_cast<EGLContext>(context_))
            eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display, static_cast<EGLContext>(context_));
    }
    eglTerminate(display);
}

bool SurfacelessContext::Create(std::string& error) {
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!ExtensionListed(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        error = "EGL has no surfaceless platform";
        return false;
    }
    const auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        error = "EGL cannot open a platform display";
        return false;
    }
    const EGLDisplay display =
        getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0;
    EGLint minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        error = "EGL cannot open the surfaceless display";
        return false;
    }
    // Stored before the checks below, so any failure after this point still terminates the display
    // in the destructor.
    display_ = display;
    const char* extensions = eglQueryString(display, EGL_EXTENSIONS);
    if (!ExtensionListed(extensions, "EGL_KHR_surfaceless_context") ||
        !ExtensionListed(extensions, "EGL_KHR_no_config_context") || !eglBindAPI(EGL_OPENGL_API)) {
        error = "EGL offers no desktop OpenGL without a surface";
        return false;
    }
    // Display lists and GL_SELECT, as every view draws.
    const EGLint attributes[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                 EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
    // EGL_NO_CONFIG_KHR is allowed only because EGL_KHR_no_config_context was checked above; with
    // no surface there is no config to match.
    const EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT) {
        error = "EGL cannot create an OpenGL context";
        return false;
    }
    context_ = context;
    if (!MakeCurrent()) {
        error = "EGL cannot make its OpenGL context current";
        return false;
    }
    return true;
}

bool SurfacelessContext::MakeCurrent() {
    // False without a context, which covers a Create that failed or was never called.
    return context_ && eglMakeCurrent(static_cast<EGLDisplay>(display_), EGL_NO_SURFACE, EGL_NO_SURFACE,
                                      static_cast<EGLContext>(context_));
}

void* SurfacelessContext::GetProcAddress(const char* name) {
    // Only EGL's own current context counts here, so this answers null before Create succeeds or
    // after the context is released.
    if (eglGetCurrentContext() == EGL_NO_CONTEXT)
        return nullptr;
    return reinterpret_cast<void*>(eglGetProcAddress(name));
}

} // namespace torsanel
