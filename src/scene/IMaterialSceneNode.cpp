/*
 * Reads and writes the three colour bytes (red, green, blue) that every material record carries
 * after the common node record.
 */
#include "scene/IMaterialSceneNode.h"

#include "scene/InputStream.h"
#include "scene/OutputStream.h"

namespace torsanel {

IMaterialSceneNode::IMaterialSceneNode(InputStream& in, ISceneNode* parent) : ISceneNode(in, parent) {
    in.ReadBytes(color_.data(), color_.size());
}

void IMaterialSceneNode::WriteColor(OutputStream& out) const {
    out.WriteBytes(color_.data(), color_.size());
}

} // namespace torsanel
