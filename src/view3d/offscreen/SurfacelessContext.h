#pragma once

#include <string>

namespace torsanel {

// An OpenGL context of Mesa's EGL without any window system or surface: what draws pictures on a
// machine with no display at all, where Qt's platform offers no OpenGL. It draws into framebuffer
// objects only. The GL calls of the program reach it as they reach any current context (one
// dispatch serves both EGL and GLX contexts).
class SurfacelessContext {
  public:
    SurfacelessContext() = default;
    ~SurfacelessContext();
    SurfacelessContext(const SurfacelessContext&) = delete;
    SurfacelessContext& operator=(const SurfacelessContext&) = delete;

    // Makes the context (a compatibility profile, as every view's) and makes it current; answers false
    // with error set when EGL or Mesa cannot.
    bool Create(std::string& error);
    bool MakeCurrent();

    // The entry point of name on the current EGL context, or null when none is current.
    static void* GetProcAddress(const char* name);

  private:
    void* display_ = nullptr;
    void* context_ = nullptr;
};

} // namespace torsanel
