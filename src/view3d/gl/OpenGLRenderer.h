#pragma once

#include "scene/math/Matrix34.h"
#include "view3d/gl/BodyCut.h"
#include "view3d/gl/OpenGLExtensions.h"

#include <array>
#include <cstdint>
#include <optional>

namespace torsanel {

class IGraphicsCalls;
class ISceneNode;
class RenderContext;
class RenderSceneNode;

// Draws frames of a scene graph on the current OpenGL context: a pale gradient background, the
// traversal, and the reset of every switch the traversal left on. The window system creates the
// context and makes it current before each call.
class OpenGLRenderer {
  public:
    // Registers the OpenGL node types (once per process) and sets the state that never changes.
    void Init(ProcAddressLookup lookup);
    void SetClearColor(float red, float green, float blue);
    // Viewport and perspective for the size; a height of 0 counts as 1.
    void Resize(int width, int height);
    // One part of a larger picture: the viewport takes the tile's size and the projection shows only
    // the tile's part of the picture's perspective, background included, so that tiles drawn one after
    // another join into the picture that one frame of its whole size would be.
    struct PictureTile {
        // The whole picture, in pixels.
        int pictureWidth = 1;
        int pictureHeight = 1;
        // The tile's corner nearest the picture's bottom left (OpenGL counts rows upward), and its size.
        int x = 0;
        int y = 0;
        int width = 1;
        int height = 1;
    };
    void ResizeTile(const PictureTile& tile);
    // Whether frames draw the gradient background (the default). Without it every pixel the model
    // leaves keeps what the target held, for pictures with a transparent background.
    void SetDrawsBackground(bool on) { drawsBackground_ = on; }
    // mode is ModeDraw or ModePick; a pick pass draws no background.
    void DrawFrame(ISceneNode& root, const Matrix34& view, std::uint32_t mode);
    // Covers the viewport with a picture of its size: RGBA bytes, rows bottom up.
    void DrawPicture(int width, int height, const void* rgba);
    // The pick name of the render node under the client point (pixels, y downward), 0 for none.
    std::uint32_t PickName(ISceneNode& root, const Matrix34& view, int x, int y);

    // How far, in pixels, simplified meshes may stray from the full ones in the frames drawn from now
    // on (0, the default: full detail). Picks always use full detail.
    void SetDetailTolerance(float pixels) { detailTolerance_ = pixels; }
    float DetailTolerance() const { return detailTolerance_; }
    // The body cut by a plane in the frames and picks from now on (BodyCut), or whole (none, the
    // default). A pick then never meets what the cut removed, and meets the caps.
    void SetCut(const std::optional<CutPlane>& plane) { cut_ = plane; }
    const std::optional<CutPlane>& Cut() const { return cut_; }
    // Where the traversal's own drawing calls go; null (the default) sends them to OpenGL. Tests put
    // a recorder here that passes them on.
    void SetGraphicsCalls(IGraphicsCalls* calls) { calls_ = calls; }

    // The depth of the view volume in the frames and picks from now on (those of a body-sized model
    // until told: kNearPlane, kFarPlane); the window gives the camera's, which follow the model's size.
    void SetDepthRange(double nearPlane, double farPlane) {
        nearPlane_ = nearPlane;
        farPlane_ = farPlane;
    }
    double NearPlane() const { return nearPlane_; }
    double FarPlane() const { return farPlane_; }

    static constexpr double kFieldOfView = 45.0;
    static constexpr double kNearPlane = 10.0;
    static constexpr double kFarPlane = 10000.0;

  private:
    void BeginCut(RenderContext& context);
    void EndCut(RenderContext& context);

    // Where the background's corners go: the identity, or for a tile the part of the picture it shows.
    std::array<double, 16> backgroundWindow_{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    bool drawsBackground_ = true;
    float detailTolerance_ = 0.0f;
    double nearPlane_ = kNearPlane;
    double farPlane_ = kFarPlane;
    // Pixels that one unit spans at eye distance 1: the viewport's height over 2 tan(fov / 2).
    float pixelsPerUnit_ = 0.0f;
    IGraphicsCalls* calls_ = nullptr;
    std::optional<CutPlane> cut_;
    BodyCut bodyCut_;
};

} // namespace torsanel
