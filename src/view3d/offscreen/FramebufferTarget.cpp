/*
 * Wraps one framebuffer object with an RGBA8 colour renderbuffer and a combined 24-bit depth,
 * 8-bit stencil renderbuffer. Every method looks up the OpenGL 3.0 entry points afresh through
 * lookup_. Create makes and attaches the buffers once, and Bind and Release switch drawing between
 * the target and the context's default framebuffer. ReadImage copies whatever framebuffer is bound
 * for reading, and the destructor deletes the three objects. The methods that use the entry points
 * fail or do nothing when any of them is missing.
 */
#include "view3d/offscreen/FramebufferTarget.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstring>
#include <type_traits>
#include <vector>

namespace torsanel {

namespace {

// The framebuffer entry points of the current context; all null when one is missing.
struct FramebufferCalls {
    PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
    PFNGLGENRENDERBUFFERSPROC genRenderbuffers = nullptr;
    PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers = nullptr;
    PFNGLBINDRENDERBUFFERPROC bindRenderbuffer = nullptr;
    PFNGLRENDERBUFFERSTORAGEPROC renderbufferStorage = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;

    // Each entry is set to whatever lookup returns for its name, cast to that member's own pointer
    // type.
    explicit FramebufferCalls(ProcAddressLookup lookup) {
        const auto get = [lookup](auto& entry, const char* name) {
            entry = reinterpret_cast<std::remove_reference_t<decltype(entry)>>(lookup(name));
        };
        get(genFramebuffers, "glGenFramebuffers");
        get(deleteFramebuffers, "glDeleteFramebuffers");
        get(bindFramebuffer, "glBindFramebuffer");
        get(genRenderbuffers, "glGenRenderbuffers");
        get(deleteRenderbuffers, "glDeleteRenderbuffers");
        get(bindRenderbuffer, "glBindRenderbuffer");
        get(renderbufferStorage, "glRenderbufferStorage");
        get(framebufferRenderbuffer, "glFramebufferRenderbuffer");
        get(checkFramebufferStatus, "glCheckFramebufferStatus");
    }
    bool Complete() const {
        return genFramebuffers && deleteFramebuffers && bindFramebuffer && genRenderbuffers &&
               deleteRenderbuffers && bindRenderbuffer && renderbufferStorage && framebufferRenderbuffer &&
               checkFramebufferStatus;
    }
};

} // namespace

FramebufferTarget::~FramebufferTarget() {
    // framebuffer_ is still 0 when Create never reached the point of generating names, and then
    // there is nothing to delete.
    if (!framebuffer_)
        return;
    // Deleted on the context that made it, which the owner keeps current.
    const FramebufferCalls gl(lookup_);
    if (!gl.Complete())
        return;
    gl.deleteFramebuffers(1, &framebuffer_);
    const GLuint buffers[] = {colour_, depthStencil_};
    gl.deleteRenderbuffers(2, buffers);
}

bool FramebufferTarget::Create(QSize size) {
    // A second Create on a made target is refused, even on one whose buffers failed the
    // completeness check; those names stay set until the destructor frees them.
    if (size.isEmpty() || framebuffer_)
        return false;
    const FramebufferCalls gl(lookup_);
    if (!gl.Complete())
        return false;
    size_ = size;
    gl.genFramebuffers(1, &framebuffer_);
    gl.genRenderbuffers(1, &colour_);
    gl.genRenderbuffers(1, &depthStencil_);
    gl.bindRenderbuffer(GL_RENDERBUFFER, colour_);
    gl.renderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.width(), size.height());
    gl.bindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
    gl.renderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.width(), size.height());
    // Binding 0 to the renderbuffer here, and to the framebuffer after the status check, leaves
    // both bindings at 0 when Create returns.
    gl.bindRenderbuffer(GL_RENDERBUFFER, 0);
    gl.bindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
    const bool complete = gl.checkFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl.bindFramebuffer(GL_FRAMEBUFFER, 0);
    // Both the status check and glGetError must pass; a size beyond the limits or an allocation
    // failure in renderbufferStorage shows up as an OpenGL error.
    return complete && glGetError() == GL_NO_ERROR;
}

bool FramebufferTarget::Bind() {
    const FramebufferCalls gl(lookup_);
    // Before Create has made a framebuffer, Bind fails without making any OpenGL call.
    if (!framebuffer_ || !gl.Complete())
        return false;
    gl.bindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return true;
}

void FramebufferTarget::Release() {
    const FramebufferCalls gl(lookup_);
    if (gl.Complete())
        gl.bindFramebuffer(GL_FRAMEBUFFER, 0);
}

QImage FramebufferTarget::ReadImage() const {
    // An empty size_ gives a null image, so ReadImage before a successful Create answers an empty
    // image.
    QImage image(size_, QImage::Format_RGBA8888);
    if (image.isNull())
        return {};
    const std::size_t row = static_cast<std::size_t>(size_.width()) * 4;
    std::vector<unsigned char> pixels(row * size_.height());
    // With a pack alignment of 1, OpenGL writes rows of exactly width times 4 bytes, matching row;
    // 4 is OpenGL's default, which is put back afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size_.width(), size_.height(), GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // OpenGL's rows run upward.
    for (int y = 0; y < size_.height(); ++y)
        std::memcpy(image.scanLine(size_.height() - 1 - y), pixels.data() + row * y, row);
    return image;
}

} // namespace torsanel
