/*
 * Owns a windowless context, which Create takes from Qt on an offscreen surface that shares the
 * global share context, or else from SurfacelessContext. MakeCurrent and GetProcAddress use
 * whichever of the two exists. BindTarget keeps one FramebufferTarget and makes a new one only
 * when the asked size differs. Render and Pick each bind the target, size the renderer to it, then
 * draw or pick and release it. The destructor drops the target while the context is current, so
 * its objects are deleted on the context that made them.
 */
#include "view3d/offscreen/OffscreenGLContext.h"

#include "scene/RenderContext.h"
#include "view3d/gl/OpenGLRenderer.h"
#include "view3d/offscreen/FramebufferTarget.h"
#include "view3d/offscreen/SurfacelessContext.h"

#include <QOpenGLFunctions>
#include <QSurfaceFormat>

namespace torsanel {

QSurfaceFormat OffscreenGLContext::ViewFormat() {
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setRedBufferSize(8);
    format.setGreenBufferSize(8);
    format.setBlueBufferSize(8);
    format.setDepthBufferSize(24);
    // Cut bodies close their cut structures with the stencil buffer.
    format.setStencilBufferSize(8);
    return format;
}

OffscreenGLContext::OffscreenGLContext() = default;

OffscreenGLContext::~OffscreenGLContext() {
    if (target_ && MakeCurrent())
        target_.reset();
    context_.doneCurrent();
}

bool OffscreenGLContext::Create(std::string& error) {
    surface_.setFormat(ViewFormat());
    surface_.create();
    context_.setFormat(ViewFormat());
    context_.setShareContext(QOpenGLContext::globalShareContext());
    if (context_.create()) {
        if (!MakeCurrent()) {
            error = "Failed to activate the rendering context";
            return false;
        }
        return true;
    }
    // No OpenGL through the window system: without a display that is no surprise, and Mesa may still
    // draw with no surface at all.
    auto surfaceless = std::make_unique<SurfacelessContext>();
    std::string reason;
    if (!surfaceless->Create(reason)) {
        error = "Failed to create a rendering context: drawing needs a display here (" + reason + ")";
        return false;
    }
    surfaceless_ = std::move(surfaceless);
    return true;
}

bool OffscreenGLContext::MakeCurrent() {
    if (surfaceless_)
        return surfaceless_->MakeCurrent();
    // An uncreated Qt context answers false without trying the surface.
    return context_.isValid() && context_.makeCurrent(&surface_);
}

void* OffscreenGLContext::GetProcAddress(const char* name) {
    // Qt's current context answers when there is one; otherwise the surfaceless context's own
    // look-up is asked.
    if (QOpenGLContext* current = QOpenGLContext::currentContext())
        return reinterpret_cast<void*>(current->getProcAddress(name));
    return SurfacelessContext::GetProcAddress(name);
}

bool OffscreenGLContext::BindTarget(QSize size) {
    if (!MakeCurrent())
        return false;
    // A target of the same size is reused; any other size replaces it, and the old target is
    // deleted while this context is current.
    if (target_ && target_->Size() == size)
        return target_->Bind();
    target_ = std::make_unique<FramebufferTarget>(&OffscreenGLContext::GetProcAddress);
    if (!target_->Create(size) || !target_->Bind())
        return false;
    // Frames never write alpha, so it is set to opaque once for the new target.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    return true;
}

QImage OffscreenGLContext::Render(OpenGLRenderer& renderer, ISceneNode& root, const Matrix34& view,
                                  QSize size) {
    if (!BindTarget(size))
        return {};
    // The renderer is sized to the target on every call, since it may have drawn at another size
    // in between.
    renderer.Resize(size.width(), size.height());
    renderer.DrawFrame(root, view, ModeDraw);
    // glFinish waits for the frame to complete before its pixels are read back.
    glFinish();
    QImage image = target_->ReadImage();
    target_->Release();
    // The conversion to Format_RGB32 drops the alpha channel from the RGBA8888 read-back.
    return image.convertToFormat(QImage::Format_RGB32);
}

std::uint32_t OffscreenGLContext::Pick(OpenGLRenderer& renderer, ISceneNode& root, const Matrix34& view,
                                       QSize size, int x, int y) {
    // A failure to bind the target answers 0.
    if (!BindTarget(size))
        return 0;
    renderer.Resize(size.width(), size.height());
    const std::uint32_t name = renderer.PickName(root, view, x, y);
    target_->Release();
    return name;
}

} // namespace torsanel
