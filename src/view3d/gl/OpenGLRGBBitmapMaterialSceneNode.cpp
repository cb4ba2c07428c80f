/*
 * Holds an RGB bitmap material and draws shapes with it. Upload turns the image into a mipmapped
 * OpenGL texture, first scaling it to power-of-two sizes when needed. Both constructors call
 * Upload, so an OpenGL context must be current when a node is made, and the destructor frees the
 * texture. RenderShape then handles each pass: a see-through shape may be deferred, a pick draws
 * bare geometry, and a draw binds the texture, draws the shape, reports opaque shapes to the body
 * cut and adds a highlight overlay.
 */
#include "view3d/gl/OpenGLRGBBitmapMaterialSceneNode.h"

#include "scene/InputStream.h"
#include "scene/RenderContext.h"
#include "scene/RenderSceneNode.h"
#include "view3d/gl/BodyCut.h"
#include "view3d/gl/GlSwitches.h"
#include "view3d/gl/SeeThroughPass.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <climits>

namespace torsanel {

namespace {

// The power of two nearest to value (ties go up), at most limit.
GLint NearestPowerOfTwo(std::uint32_t value, GLint limit) {
    // Finds the largest power of two not above value, stopping at limit.
    GLint p = 1;
    while (p < limit && static_cast<std::uint32_t>(p) * 2 <= value)
        p *= 2;
    // Goes up when value is at least as close to 2p as to p. For 5: 5-4=1 < 8-5=3, so 4 is kept.
    // For 6: 6-4=2 >= 8-6=2, so the result is 8.
    if (p < limit && value - static_cast<std::uint32_t>(p) >= static_cast<std::uint32_t>(p) * 2 - value)
        p *= 2;
    return p;
}

} // namespace

OpenGLRGBBitmapMaterialSceneNode::OpenGLRGBBitmapMaterialSceneNode(InputStream& in, ISceneNode* parent)
    : RGBBitmapMaterialSceneNode(in, parent) {
    // A failed read skips Upload, which leaves texture_ at 0 so the destructor deletes nothing.
    if (!in.Failed())
        Upload();
}

OpenGLRGBBitmapMaterialSceneNode::OpenGLRGBBitmapMaterialSceneNode(ISceneNode* parent, Color color,
                                                                   std::uint32_t width, std::uint32_t height,
                                                                   std::vector<std::uint8_t> pixels)
    : RGBBitmapMaterialSceneNode(parent, color, width, height, std::move(pixels)) {
    Upload();
}

OpenGLRGBBitmapMaterialSceneNode::~OpenGLRGBBitmapMaterialSceneNode() {
    if (texture_ != 0)
        glDeleteTextures(1, &texture_);
}

void OpenGLRGBBitmapMaterialSceneNode::Upload() {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // An empty or oversized image keeps its texture name and filters but gets no image data. The
    // INT_MAX bound keeps the GLint casts below in range.
    if (Width() == 0 || Height() == 0 || Width() > INT_MAX || Height() > INT_MAX)
        return;
    // Rows are stored tightly packed, whatever their length; the default alignment is 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    const GLint width = NearestPowerOfTwo(Width(), maxSize);
    const GLint height = NearestPowerOfTwo(Height(), maxSize);
    // An image already sized in powers of two within the limit is built directly, with no copy.
    if (static_cast<std::uint32_t>(width) == Width() && static_cast<std::uint32_t>(height) == Height()) {
        gluBuild2DMipmaps(GL_TEXTURE_2D, 3, width, height, GL_RGB, GL_UNSIGNED_BYTE, Pixels().data());
    } else {
        // The mipmap builder's own scaling of other sizes loses every row after the first (Mesa's
        // GLU 9.0), so the image is brought to powers of two first with GLU's scaler, which works.
        std::vector<std::uint8_t> scaled(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                                         3);
        gluScaleImage(GL_RGB, static_cast<GLint>(Width()), static_cast<GLint>(Height()), GL_UNSIGNED_BYTE,
                      Pixels().data(), width, height, GL_UNSIGNED_BYTE, scaled.data());
        gluBuild2DMipmaps(GL_TEXTURE_2D, 3, width, height, GL_RGB, GL_UNSIGNED_BYTE, scaled.data());
    }
    // Puts the default alignment back for later pixel transfers. The early return above comes
    // before the alignment changes, so it has nothing to restore.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

void OpenGLRGBBitmapMaterialSceneNode::RenderShape(RenderContext& context, RenderSceneNode& node,
                                                   ISceneNode& shape) {
    // A see-through structure is drawn late and never picked; here only in the deferred pass.
    const bool seeThrough = node.seeThrough;
    if (seeThrough && DeferSeeThrough(context, node))
        return;
    // A pick draws only geometry, with no texture or switches, yet the cut still records the shape
    // as solid with the material colour.
    if (context.mode == ModePick) {
        shape.Draw(context);
        if (BodyCut* cut = BodyCut::Current())
            cut->NoteSolid(context, node, shape, GetColor());
        return;
    }
    if (context.mode != ModeDraw)
        return;
    SetSwitch(context, VertexProgramOn, false);
    SetSwitch(context, LightingOn, true);
    SetSwitch(context, Texture2DOn, true);
    if (seeThrough) {
        BeginSeeThrough(context);
    } else {
        SetSwitch(context, BlendOn, false);
        SetSwitch(context, DepthWriteOn, true);
    }
    // context.boundTexture remembers the last binding, so shapes drawn in a row with the same
    // material skip repeated binds.
    if (context.boundTexture != texture_) {
        context.boundTexture = texture_;
        glBindTexture(GL_TEXTURE_2D, texture_);
    }
    shape.Draw(context);
    // Only opaque shapes are reported to the cut. See-through ones are not.
    if (seeThrough)
        EndSeeThrough(context);
    else if (BodyCut* cut = BodyCut::Current())
        cut->NoteSolid(context, node, shape, GetColor());
    // The highlight draws the shape a second time, unlit, untextured and blended over the first.
    // The renderer's GL_LEQUAL depth test lets it pass at the same depth.
    if (node.IsHighlighted()) {
        SetSwitch(context, LightingOn, false);
        SetSwitch(context, Texture2DOn, false);
        SetSwitch(context, BlendOn, true);
        // Fainter over a see-through structure, which would otherwise hide what it holds.
        glColor4f(1.0f, 0.3f, 0.3f, seeThrough ? 0.3f : 0.6f);
        shape.Draw(context);
    }
}

std::unique_ptr<ISceneNode> OpenGLRGBBitmapMaterialSceneNodeType::CreateNode(InputStream& in,
                                                                             ISceneNode* parent) const {
    return std::make_unique<OpenGLRGBBitmapMaterialSceneNode>(in, parent);
}

} // namespace torsanel
