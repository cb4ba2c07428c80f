/*
 * Reads and writes the fixed matrix of a constant transform node. After the common node record
 * come the x, y and z axes and then the translation, as four vectors, in the same order both ways.
 */
#include "scene/ConstantTransformSceneNode.h"

#include "scene/InputStream.h"
#include "scene/OutputStream.h"

namespace torsanel {

ConstantTransformSceneNode::ConstantTransformSceneNode(InputStream& in, ISceneNode* parent)
    : ITransformSceneNode(in, parent) {
    matrix_.xAxis = in.ReadVec3();
    matrix_.yAxis = in.ReadVec3();
    matrix_.zAxis = in.ReadVec3();
    matrix_.translation = in.ReadVec3();
}

ConstantTransformSceneNode::ConstantTransformSceneNode(ISceneNode* parent, const Matrix34& matrix)
    : ITransformSceneNode(parent), matrix_(matrix) {}

void ConstantTransformSceneNode::Write(OutputStream& out) {
    ISceneNode::Write(out);
    out.WriteVec3(matrix_.xAxis);
    out.WriteVec3(matrix_.yAxis);
    out.WriteVec3(matrix_.zAxis);
    out.WriteVec3(matrix_.translation);
}

} // namespace torsanel
