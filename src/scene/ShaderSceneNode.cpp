/*
 * Reads and writes a shader material in one order: the base material record, then the program text
 * as one string; Write must keep the order the reading constructor expects.
 */
#include "scene/ShaderSceneNode.h"

#include "scene/InputStream.h"
#include "scene/OutputStream.h"

namespace torsanel {

ShaderSceneNode::ShaderSceneNode(InputStream& in, ISceneNode* parent)
    : IMaterialSceneNode(in, parent), program_(in.ReadString()) {}

ShaderSceneNode::ShaderSceneNode(ISceneNode* parent, Color color, std::string program)
    : IMaterialSceneNode(parent, color), program_(std::move(program)) {}

void ShaderSceneNode::Write(OutputStream& out) {
    ISceneNode::Write(out);
    WriteColor(out);
    out.WriteString(program_);
}

} // namespace torsanel
