#pragma once

#include <QImage>
#include <QSize>

namespace torsanel {

class ISceneNode;
class OffscreenGLContext;
class OpenGLRenderer;
struct Matrix34;

struct PictureOptions {
    // The picture, in pixels.
    QSize size;
    // The most drawn at once (the view's framebuffer, say); a larger picture is drawn in tiles of at
    // most this size. Empty: as large as OpenGL allows.
    QSize tileSize;
    // No background: the model over transparent pixels.
    bool transparent = false;
};

// The largest picture side this program draws.
constexpr int kMaxPictureSide = 16384;

// Draws a still picture (full detail) of root seen with view on gl's context, tile by tile where it
// is larger than a tile: each tile is the part of the whole picture's perspective that it covers, so
// the joined picture is the one frame of its size would be. Opaque pictures come as
// Format_RGB32; transparent ones as Format_ARGB32_Premultiplied, the model's translucent layers with
// their own coverage. A null image when the size is empty or too large, or OpenGL cannot make the
// target. Leaves gl current.
QImage RenderPicture(OffscreenGLContext& gl, OpenGLRenderer& renderer, ISceneNode& root, const Matrix34& view,
                     const PictureOptions& options);

} // namespace torsanel
