#pragma once

#include "view3d/gl/OpenGLExtensions.h"

#include <QImage>
#include <QSize>

namespace torsanel {

// A framebuffer object with a colour and a combined depth and stencil buffer, as a view's framebuffer
// has, made on the current context with the entry points of OpenGL 3.0. Unlike Qt's own it needs no
// Qt context: pictures are drawn the same way on a window system's context and on one without any.
class FramebufferTarget {
  public:
    // lookup finds the entry points on the context the target is made and used on.
    explicit FramebufferTarget(ProcAddressLookup lookup) : lookup_(lookup) {}
    ~FramebufferTarget();
    FramebufferTarget(const FramebufferTarget&) = delete;
    FramebufferTarget& operator=(const FramebufferTarget&) = delete;

    // Makes the buffers on the current context; false when the size is empty or OpenGL cannot.
    bool Create(QSize size);
    QSize Size() const { return size_; }
    bool Bind();
    // Binds the context's own framebuffer again.
    void Release();
    // The bound target's pixels, top row first, in Format_RGBA8888.
    QImage ReadImage() const;

  private:
    ProcAddressLookup lookup_;
    QSize size_;
    unsigned framebuffer_ = 0;
    unsigned colour_ = 0;
    unsigned depthStencil_ = 0;
};

} // namespace torsanel
