#include "view3d/gl/OpenGLRenderer.h"

#include "scene/ISceneNode.h"
#include "scene/RenderContext.h"
#include "view3d/gl/DrawPacer.h"
#include "view3d/gl/OpenGLGraphicsCalls.h"
#include "view3d/gl/SceneLight.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace torsanel {

void OpenGLRenderer::Init(ProcAddressLookup lookup) {
    RegisterOpenGLSceneNodeTypes(lookup);
    glShadeModel(GL_SMOOTH);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blending would leave destination alpha below 1, which makes grabbed window images look washed
    // out; the picture never needs alpha, so it stays at 1.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    glEnable(GL_LIGHT1);
    using namespace scene_light;
    const GLfloat ambient[] = {kAmbient, kAmbient, kAmbient, kAmbient};
    const GLfloat diffuse[] = {kDiffuse, kDiffuse, kDiffuse, 0.0f};
    // A direction given with the identity loaded: the light stays above and behind the viewer.
    const GLfloat position[] = {kDirection.x, kDirection.y, kDirection.z, 0.0f};
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glLightfv(GL_LIGHT1, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT1, GL_POSITION, position);
}

void OpenGLRenderer::SetClearColor(float red, float green, float blue) {
    glClearColor(red, green, blue, 0.0f);
}

void OpenGLRenderer::Resize(int width, int height) {
    if (height <= 0)
        height = 1;
    ResizeTile({width, height, 0, 0, width, height});
}

void OpenGLRenderer::ResizeTile(const PictureTile& tile) {
    const int pictureHeight = tile.pictureHeight > 0 ? tile.pictureHeight : 1;
    const int tileWidth = tile.width > 0 ? tile.width : 1;
    const int tileHeight = tile.height > 0 ? tile.height : 1;
    glViewport(0, 0, tile.width, tileHeight);
    pixelsPerUnit_ =
        static_cast<float>(pictureHeight / (2.0 * std::tan(kFieldOfView * 3.14159265358979 / 360.0)));
    // From the picture's normalized coordinates to the tile's: scale by how many tiles span the
    // picture, then shift the tile's part to the middle. The identity for a tile that is the picture.
    const double sx = static_cast<double>(tile.pictureWidth) / tileWidth;
    const double sy = static_cast<double>(pictureHeight) / tileHeight;
    const double tx = static_cast<double>(tile.pictureWidth - 2 * tile.x - tileWidth) / tileWidth;
    const double ty = static_cast<double>(pictureHeight - 2 * tile.y - tileHeight) / tileHeight;
    backgroundWindow_ = {sx, 0, 0, 0, 0, sy, 0, 0, 0, 0, 1, 0, tx, ty, 0, 1};
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixd(backgroundWindow_.data());
    gluPerspective(kFieldOfView, static_cast<double>(tile.pictureWidth) / static_cast<double>(pictureHeight),
                   nearPlane_, farPlane_);
}

void OpenGLRenderer::DrawFrame(ISceneNode& root, const Matrix34& view, std::uint32_t mode) {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    if (mode == ModeDraw && drawsBackground_) {
        // One quad on the far plane gives every pixel its colour and the depth 1; no clear is needed.
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadMatrixd(backgroundWindow_.data());
        glDepthFunc(GL_ALWAYS);
        glBegin(GL_QUADS);
        glColor3f(0.95f, 0.95f, 1.0f);
        glVertex3f(-1.0f, -1.0f, 1.0f);
        glColor3f(0.9f, 0.9f, 1.0f);
        glVertex3f(1.0f, -1.0f, 1.0f);
        glColor3f(0.95f, 0.95f, 1.0f);
        glVertex3f(1.0f, 1.0f, 1.0f);
        glColor3f(1.0f, 1.0f, 1.0f);
        glVertex3f(-1.0f, 1.0f, 1.0f);
        glEnd();
        glDepthFunc(GL_LEQUAL);
        glPopMatrix();
    }
    glMatrixMode(GL_MODELVIEW);
    RenderContext context(view, mode, calls_ ? calls_ : &OpenGLGraphicsCalls::Instance());
    if (mode == ModeDraw) {
        context.detailTolerance = detailTolerance_;
        context.pixelsPerUnit = pixelsPerUnit_;
    }
    DrawPacer::Reset();
    glDepthMask(GL_TRUE);
    BeginCut(context);
    root.Traverse(context);
    EndCut(context);

    const std::uint32_t state = context.glState;
    if (state & BlendOn)
        glDisable(GL_BLEND);
    if (state & VertexProgramOn)
        glDisable(GL_VERTEX_PROGRAM_ARB);
    if (state & LightingOn)
        glDisable(GL_LIGHTING);
    if (state & Texture2DOn)
        glDisable(GL_TEXTURE_2D);
    if (!(state & CullFaceOn))
        glEnable(GL_CULL_FACE);
    if (!(state & DepthWriteOn))
        glDepthMask(GL_TRUE);
}

void OpenGLRenderer::BeginCut(RenderContext& context) {
    if (!cut_)
        return;
    // Caps need the stencil buffer; a framebuffer without one is cut without them.
    GLint stencilBits = 0;
    if (context.mode == ModeDraw)
        glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    bodyCut_.Begin(context, *cut_, stencilBits >= 8);
}

void OpenGLRenderer::EndCut(RenderContext& context) {
    bodyCut_.End(context);
}

void OpenGLRenderer::DrawPicture(int width, int height, const void* rgba) {
    glDisable(GL_DEPTH_TEST);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRasterPos2f(-1.0f, -1.0f);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glDrawPixels(width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glEnable(GL_DEPTH_TEST);
}

std::uint32_t OpenGLRenderer::PickName(ISceneNode& root, const Matrix34& view, int x, int y) {
    std::array<GLint, 4> viewport{};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    std::array<GLuint, 4096> buffer{};
    glSelectBuffer(static_cast<GLsizei>(buffer.size()), buffer.data());
    glRenderMode(GL_SELECT);
    glInitNames();
    glPushName(0);

    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluPickMatrix(x - 0.5, viewport[3] - y + 0.5, 1.0, 1.0, viewport.data());
    const int height = viewport[3] > 0 ? viewport[3] : 1;
    gluPerspective(kFieldOfView, static_cast<double>(viewport[2]) / height, nearPlane_, farPlane_);
    DrawFrame(root, view, ModePick);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);

    const GLint hits = glRenderMode(GL_RENDER);
    // A cap lies before everything the cut left; the pick ray through the pixel's centre, as the pick
    // matrix centres it, in eye coordinates.
    if (cut_) {
        const double tangent = std::tan(kFieldOfView * 3.14159265358979 / 360.0);
        const double nx = 2.0 * (x - 0.5 - viewport[0]) / std::max(viewport[2], 1) - 1.0;
        const double ny = 2.0 * (viewport[3] - y + 0.5 - viewport[1]) / height - 1.0;
        const Vec3 ray{static_cast<float>(nx * tangent * viewport[2] / height),
                       static_cast<float>(ny * tangent), -1.0f};
        if (const std::uint32_t cap =
                bodyCut_.CapAt(ray, static_cast<float>(nearPlane_), static_cast<float>(farPlane_)))
            return cap;
    }
    // No hit, or more hits than the buffer holds.
    if (hits < 1)
        return 0;
    // Every record holds one name: count, minimum depth, maximum depth, name.
    std::uint32_t best = 0;
    GLuint bestDepth = 0;
    for (GLint i = 0; i < hits && 4 * i + 3 < static_cast<GLint>(buffer.size()); ++i) {
        const GLuint* record = &buffer[static_cast<std::size_t>(4 * i)];
        if (record[3] == 0)
            continue;
        if (best == 0 || record[1] < bestDepth) {
            best = record[3];
            bestDepth = record[1];
        }
    }
    return best;
}

} // namespace torsanel
