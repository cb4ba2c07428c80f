/*
 * Reads, writes and traverses a node that owns a list of members beside its children. The reading
 * constructor reads the member records after the common record and its children, giving each
 * member the collection's parent; Write emits them in that same place. Enter calls each member's
 * Enter, Draw traverses each member and then the children, and Leave calls each member's Leave.
 * Link reaches the members as well as the children.
 */
#include "scene/CollectionSceneNode.h"

#include "scene/InputStream.h"
#include "scene/OutputStream.h"
#include "scene/SceneNodeTypeRegistry.h"

namespace torsanel {

CollectionSceneNode::CollectionSceneNode(InputStream& in, ISceneNode* parent) : ISceneNode(in, parent) {
    // 12 is the same smallest node record size that ISceneNode passes for its child count.
    const std::uint32_t count = in.ReadCount(12, "member count");
    members_.reserve(count);
    for (std::uint32_t i = 0; i < count && !in.Failed(); ++i) {
        // The members' parent link is the collection's parent, and the reading constructor does
        // not add them to any children list.
        std::unique_ptr<ISceneNode> member = ReadSceneNode(in, parent);
        // A null or failed member stops the reading, and the members read before it are kept.
        if (!member)
            break;
        members_.push_back(std::move(member));
    }
}

CollectionSceneNode::CollectionSceneNode(ISceneNode* parent) : ISceneNode(parent) {}

CollectionSceneNode::~CollectionSceneNode() {
    for (auto& member : members_)
        member.reset();
}

void CollectionSceneNode::Enter(RenderContext& context) {
    for (const auto& member : members_)
        member->Enter(context);
}

void CollectionSceneNode::Draw(RenderContext& context) {
    for (const auto& member : members_)
        member->Traverse(context);
    ISceneNode::Draw(context);
}

void CollectionSceneNode::Leave(RenderContext& context) {
    for (const auto& member : members_)
        member->Leave(context);
}

void CollectionSceneNode::Write(OutputStream& out) {
    ISceneNode::Write(out);
    out.WriteU32(static_cast<std::uint32_t>(members_.size()));
    for (const auto& member : members_)
        member->Write(out);
}

void CollectionSceneNode::Link(ISceneNode& root) {
    for (const auto& member : members_)
        member->Link(root);
    ISceneNode::Link(root);
}

void CollectionSceneNode::AddMember(std::unique_ptr<ISceneNode> member) {
    // A member made with a null parent was appended nowhere, so only its link is set here and it
    // stays outside the parent's children.
    member->SetParentLink(GetParent());
    members_.push_back(std::move(member));
}

} // namespace torsanel
