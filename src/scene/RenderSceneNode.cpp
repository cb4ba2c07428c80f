/*
 * Reads, writes, links and draws a node that pairs a material with a shape. After the base fields,
 * the record holds the name, the material id and the shape id, in that order. Link turns the ids
 * into nodes. Draw loads the pick name and world transform before the material renders the shape.
 */
#include "scene/RenderSceneNode.h"

#include "scene/IMaterialSceneNode.h"
#include "scene/InputStream.h"
#include "scene/OutputStream.h"
#include "scene/RenderContext.h"

namespace torsanel {

namespace {
std::uint32_t NextPickName() {
    static std::uint32_t counter = 0;
    // Pre-increment makes the first name 1, which keeps 0 for "no node".
    return ++counter;
}
} // namespace

RenderSceneNode::RenderSceneNode(InputStream& in, ISceneNode* parent)
    : IRenderSceneNode(in, parent), pickName_(NextPickName()) {
    name_ = in.ReadString();
    material_ = NodeRef(in.ReadU32());
    shape_ = NodeRef(in.ReadU32());
}

RenderSceneNode::RenderSceneNode(ISceneNode* parent, std::string name, ISceneNode* material,
                                 ISceneNode* shape)
    : IRenderSceneNode(parent), name_(std::move(name)), material_(material), shape_(shape),
      pickName_(NextPickName()) {}

IMaterialSceneNode* RenderSceneNode::GetMaterial() const {
    return dynamic_cast<IMaterialSceneNode*>(material_.node);
}

BoundingBox RenderSceneNode::GetBounds(RenderContext& context) {
    return shape_.node ? shape_.node->GetBounds(context) : EmptyBox();
}

BoundingBox RenderSceneNode::GetLocalBounds(RenderContext& context) {
    return shape_.node ? shape_.node->GetLocalBounds(context) : EmptyBox();
}

void RenderSceneNode::Draw(RenderContext& context) {
    // A hidden node loads no name or matrix, so it is neither drawn nor picked.
    if (!visible)
        return;
    context.LoadName(pickName_);
    context.LoadModelMatrix(GetWorldTransform(context));
    IMaterialSceneNode* material = GetMaterial();
    if (material && shape_.node)
        material->RenderShape(context, *this, *shape_.node);
}

void RenderSceneNode::Write(OutputStream& out) {
    ISceneNode::Write(out);
    out.WriteString(name_);
    out.WriteU32(material_.WriteId());
    out.WriteU32(shape_.WriteId());
}

void RenderSceneNode::Link(ISceneNode& root) {
    material_.Resolve(root);
    // The node must be of kind Material and also cast to IMaterialSceneNode; otherwise it counts
    // as absent.
    if (material_.node && (material_.node->GetKind() != SceneNodeKind::Material || !GetMaterial())) {
        material_.node = nullptr;
    }
    shape_.Resolve(root);
    if (shape_.node && shape_.node->GetKind() != SceneNodeKind::Shape)
        shape_.node = nullptr;
    ISceneNode::Link(root);
}

} // namespace torsanel
