#include "view3d/offscreen/PictureRenderer.h"

#include "scene/RenderContext.h"
#include "view3d/gl/OpenGLRenderer.h"
#include "view3d/offscreen/FramebufferTarget.h"
#include "view3d/offscreen/OffscreenGLContext.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace torsanel {

namespace {

// The largest tile this context can draw: its viewport, renderbuffer and texture limits.
QSize LargestTile() {
    GLint viewport[2] = {0, 0};
    GLint renderbuffer = 0;
    GLint texture = 0;
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &texture);
    const int side = std::min({renderbuffer, texture, kMaxPictureSide});
    return {std::max(1, std::min(side, static_cast<int>(viewport[0]))),
            std::max(1, std::min(side, static_cast<int>(viewport[1])))};
}

} // namespace

QImage RenderPicture(OffscreenGLContext& context, OpenGLRenderer& renderer, ISceneNode& root,
                     const Matrix34& view, const PictureOptions& options) {
    const QSize size = options.size;
    if (size.isEmpty() || size.width() > kMaxPictureSide || size.height() > kMaxPictureSide)
        return {};
    if (!context.MakeCurrent())
        return {};
    const auto blendFuncSeparate = reinterpret_cast<PFNGLBLENDFUNCSEPARATEPROC>(
        OffscreenGLContext::GetProcAddress("glBlendFuncSeparate"));
    if (options.transparent && !blendFuncSeparate)
        return {};
    // Every context that draws frames needs the renderer's fixed state once; setting it again is cheap.
    renderer.Init(&OffscreenGLContext::GetProcAddress);
    const QSize largest = LargestTile();
    QSize tile = options.tileSize.isEmpty() ? size : options.tileSize;
    tile = tile.boundedTo(largest).boundedTo(size);

    FramebufferTarget target(&OffscreenGLContext::GetProcAddress);
    if (!target.Create(tile) || !target.Bind())
        return {};

    if (options.transparent) {
        // Alpha written as coverage: a fragment over what is there adds its own share of what is left.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        blendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        renderer.SetDrawsBackground(false);
    }
    QImage picture(size,
                   options.transparent ? QImage::Format_RGBA8888_Premultiplied : QImage::Format_RGBA8888);
    std::vector<unsigned char> pixels(static_cast<std::size_t>(tile.width()) * tile.height() * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    for (int top = 0; top < size.height(); top += tile.height()) {
        for (int left = 0; left < size.width(); left += tile.width()) {
            const int width = std::min(tile.width(), size.width() - left);
            const int height = std::min(tile.height(), size.height() - top);
            // A clear: frames without the background leave every pixel they do not draw; with it,
            // the colour and depth the background gives anyway (and an opaque alpha).
            glClearColor(0.0f, 0.0f, 0.0f, options.transparent ? 0.0f : 1.0f);
            glClearDepth(1.0);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glDepthMask(GL_TRUE);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            if (!options.transparent)
                glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
            renderer.ResizeTile(
                {size.width(), size.height(), left, size.height() - top - height, width, height});
            renderer.DrawFrame(root, view, ModeDraw);
            glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
            // OpenGL's rows run upward.
            for (int row = 0; row < height; ++row) {
                std::memcpy(picture.scanLine(top + height - 1 - row) + static_cast<std::size_t>(left) * 4,
                            pixels.data() + static_cast<std::size_t>(row) * width * 4,
                            static_cast<std::size_t>(width) * 4);
            }
        }
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    target.Release();
    // Back to the state every frame expects.
    renderer.SetDrawsBackground(true);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    return picture.convertToFormat(options.transparent ? QImage::Format_ARGB32_Premultiplied
                                                       : QImage::Format_RGB32);
}

} // namespace torsanel
