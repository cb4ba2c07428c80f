/*
 * Forwards a proxy's enter, draw and leave to the node its id names, once Link has resolved that
 * id against the root. Until then, or after CutTarget, these calls reach nothing. The record holds
 * the base node's fields followed by the target's id.
 */
#include "scene/ProxySceneNode.h"

#include "scene/InputStream.h"
#include "scene/OutputStream.h"

namespace torsanel {

ProxySceneNode::ProxySceneNode(InputStream& in, ISceneNode* parent)
    : ISceneNode(in, parent), target_(in.ReadU32()) {}

ProxySceneNode::ProxySceneNode(ISceneNode* parent, ISceneNode* target)
    : ISceneNode(parent), target_(target) {}

std::string ProxySceneNode::Describe() const {
    std::string text = ISceneNode::Describe();
    if (target_.node)
        text += " -> " + target_.node->Describe();
    return text;
}

void ProxySceneNode::Enter(RenderContext& context) {
    if (target_.node)
        target_.node->Enter(context);
}

void ProxySceneNode::Draw(RenderContext& context) {
    if (target_.node)
        target_.node->Draw(context);
    // The target is drawn before the proxy's own children.
    ISceneNode::Draw(context);
}

void ProxySceneNode::Leave(RenderContext& context) {
    if (target_.node)
        target_.node->Leave(context);
}

void ProxySceneNode::Write(OutputStream& out) {
    ISceneNode::Write(out);
    // The id follows the base record, in the order the reading constructor takes it.
    out.WriteU32(target_.WriteId());
}

void ProxySceneNode::Link(ISceneNode& root) {
    target_.Resolve(root);
    // The proxy's own children are drawn after the target, so they are linked like any others.
    ISceneNode::Link(root);
}

} // namespace torsanel
