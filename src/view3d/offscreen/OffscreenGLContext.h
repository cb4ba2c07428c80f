#pragma once

#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QSize>
#include <QSurfaceFormat>

#include <memory>
#include <string>

namespace torsanel {

class FramebufferTarget;
class ISceneNode;
class SurfacelessContext;
class OpenGLRenderer;
struct Matrix34;

// An OpenGL context without a window, sharing its objects with the application's global share
// context, current on an offscreen surface. Models are read with it current (their display lists,
// textures and programs then serve every window's context too), pictures are rendered with it into
// a framebuffer object, and the scene is destroyed with it current.
// Needs a QGuiApplication made after Qt::AA_ShareOpenGLContexts was set. Where Qt's platform has no
// OpenGL (the offscreen platform on a machine without a display) it draws with Mesa's EGL without a
// surface instead: pictures then come out the same, but nothing is shared with a window.
class OffscreenGLContext {
  public:
    OffscreenGLContext();
    ~OffscreenGLContext();

    // Creates the context and makes it current; answers false with error set (one line) on failure.
    bool Create(std::string& error);
    bool MakeCurrent();

    // Draws one frame of root with view into an image of the given size.
    QImage Render(OpenGLRenderer& renderer, ISceneNode& root, const Matrix34& view, QSize size);
    // Like Render, but answers the pick name under the point (pixels, y downward) instead.
    std::uint32_t Pick(OpenGLRenderer& renderer, ISceneNode& root, const Matrix34& view, QSize size, int x,
                       int y);

    // What every context of the program asks for: a compatibility profile (display lists, GL_SELECT),
    // 8-bit colour channels, a 24-bit depth buffer and an 8-bit stencil buffer (for capped cuts). The
    // views' contexts must match the loader's to share its objects.
    static QSurfaceFormat ViewFormat();

    // Entry point look-up on the current context, for the OpenGL layer.
    static void* GetProcAddress(const char* name);

  private:
    bool BindTarget(QSize size);

    QOffscreenSurface surface_;
    QOpenGLContext context_;
    // Set when Qt had no context to give.
    std::unique_ptr<SurfacelessContext> surfaceless_;
    std::unique_ptr<FramebufferTarget> target_;
};

} // namespace torsanel
