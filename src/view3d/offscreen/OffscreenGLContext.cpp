#include "view3d/offscreen/OffscreenGLContext.h"

#include "scene/RenderContext.h"
#include "view3d/gl/OpenGLRenderer.h"

#include <QOpenGLFramebufferObject>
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
    if (target_ && context_.isValid() && MakeCurrent())
        target_.reset();
    context_.doneCurrent();
}

bool OffscreenGLContext::Create(std::string& error) {
    surface_.setFormat(ViewFormat());
    surface_.create();
    context_.setFormat(ViewFormat());
    context_.setShareContext(QOpenGLContext::globalShareContext());
    if (!context_.create()) {
        error = "Failed to create a rendering context";
        return false;
    }
    if (!MakeCurrent()) {
        error = "Failed to activate the rendering context";
        return false;
    }
    return true;
}

bool OffscreenGLContext::MakeCurrent() {
    return context_.makeCurrent(&surface_);
}

void* OffscreenGLContext::GetProcAddress(const char* name) {
    QOpenGLContext* current = QOpenGLContext::currentContext();
    return current ? reinterpret_cast<void*>(current->getProcAddress(name)) : nullptr;
}

bool OffscreenGLContext::BindTarget(QSize size) {
    if (!MakeCurrent())
        return false;
    if (target_ && target_->size() == size)
        return target_->bind();
    target_ =
        std::make_unique<QOpenGLFramebufferObject>(size, QOpenGLFramebufferObject::CombinedDepthStencil);
    if (!target_->bind())
        return false;
    // Frames never write alpha, so it is set to opaque once for the new target.
    QOpenGLFunctions* gl = context_.functions();
    gl->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl->glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    gl->glClear(GL_COLOR_BUFFER_BIT);
    gl->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    return true;
}

QImage OffscreenGLContext::Render(OpenGLRenderer& renderer, ISceneNode& root, const Matrix34& view,
                                  QSize size) {
    if (!BindTarget(size))
        return {};
    renderer.Resize(size.width(), size.height());
    renderer.DrawFrame(root, view, ModeDraw);
    context_.functions()->glFinish();
    QImage image = target_->toImage();
    target_->release();
    return image.convertToFormat(QImage::Format_RGB32);
}

std::uint32_t OffscreenGLContext::Pick(OpenGLRenderer& renderer, ISceneNode& root, const Matrix34& view,
                                       QSize size, int x, int y) {
    if (!BindTarget(size))
        return 0;
    renderer.Resize(size.width(), size.height());
    const std::uint32_t name = renderer.PickName(root, view, x, y);
    target_->release();
    return name;
}

} // namespace torsanel
