/*
 * A translucent material that compiles its text as an ARB vertex program when it is made, and
 * draws its shapes only in the root's deferred pass. Both constructors call CompileProgram, which
 * leaves program_ at 0 when the entry points are incomplete. RenderShape first queues the render
 * node. When the deferred pass calls it again, it sets the switches and binds program_ only if the
 * context's cached binding differs. The destructor deletes the program when one was made.
 */
#include "view3d/gl/OpenGLVertexShaderMaterialSceneNode.h"

#include "scene/InputStream.h"
#include "scene/RenderContext.h"
#include "scene/RenderSceneNode.h"
#include "view3d/gl/GlSwitches.h"
#include "view3d/gl/OpenGLExtensions.h"
#include "view3d/gl/VertexProgramEntryPoints.h"

#include <cstring>

namespace torsanel {

// The program is compiled only when the stream read the base's fields without failing; otherwise
// program_ stays 0.
OpenGLVertexShaderMaterialSceneNode::OpenGLVertexShaderMaterialSceneNode(InputStream& in, ISceneNode* parent)
    : ShaderSceneNode(in, parent) {
    if (!in.Failed())
        CompileProgram();
}

OpenGLVertexShaderMaterialSceneNode::OpenGLVertexShaderMaterialSceneNode(ISceneNode* parent, Color color,
                                                                         std::string program)
    : ShaderSceneNode(parent, color, std::move(program)) {
    CompileProgram();
}

OpenGLVertexShaderMaterialSceneNode::~OpenGLVertexShaderMaterialSceneNode() {
    if (program_ != 0 && VertexPrograms().Complete())
        VertexPrograms().deletePrograms(1, &program_);
}

void OpenGLVertexShaderMaterialSceneNode::CompileProgram() {
    const VertexProgramEntryPoints& vp = VertexPrograms();
    if (!vp.Complete())
        return;
    vp.genPrograms(1, &program_);
    // The program string is loaded into whichever program is bound, so the bind must come first.
    vp.bindProgram(GL_VERTEX_PROGRAM_ARB, program_);
    // The text ends at its first zero byte, if it holds one.
    const std::string& text = ShaderSceneNode::Program();
    const std::size_t length = std::strlen(text.c_str());
    vp.programString(GL_VERTEX_PROGRAM_ARB, GL_PROGRAM_FORMAT_ASCII_ARB, static_cast<GLsizei>(length),
                     text.data());
}

void OpenGLVertexShaderMaterialSceneNode::RenderShape(RenderContext& context, RenderSceneNode& node,
                                                      ISceneNode& shape) {
    if (context.mode == ModePick)
        return;
    // The normal pass only queues the node, at layer 0 with a sort key of 0; the drawing happens
    // when the deferred pass calls RenderShape again.
    if (!context.deferredPass) {
        context.deferred.push_back({&node, 0, 0.0f});
        return;
    }
    // Without the entry points (a node made by the program on a driver without vertex programs) the
    // layer is drawn blended but unshaded rather than calling through a null pointer.
    const bool programs = VertexPrograms().Complete();
    SetSwitch(context, BlendOn, true);
    SetSwitch(context, VertexProgramOn, programs);
    SetSwitch(context, LightingOn, false);
    SetSwitch(context, Texture2DOn, false);
    SetSwitch(context, DepthWriteOn, false);
    // context.boundProgram remembers the last program bound, so shapes that share this material
    // skip the rebind.
    if (programs && context.boundProgram != program_) {
        context.boundProgram = program_;
        VertexPrograms().bindProgram(GL_VERTEX_PROGRAM_ARB, program_);
    }
    shape.Draw(context);
}

std::unique_ptr<ISceneNode> OpenGLVertexShaderMaterialSceneNodeType::CreateNode(InputStream& in,
                                                                                ISceneNode* parent) const {
    return std::make_unique<OpenGLVertexShaderMaterialSceneNode>(in, parent);
}

} // namespace torsanel
