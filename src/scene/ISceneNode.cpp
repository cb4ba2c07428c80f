/*
 * Implements the base scene node: the record of id and children, ownership and detaching of
 * children, traversal, bounds and the look-up by id. The look-up relies on post-order ids, where a
 * file node's id exceeds every id below it. NoteChildRanges records each node's smallest subtree
 * id and whether its children's ranges ascend, so that SearchChildren can binary-search. Run-time
 * nodes carry an all-ones id, are never found by id, and turn that shortcut off in their parent
 * until RenumberPostOrder numbers the tree again.
 */
#include "scene/ISceneNode.h"

#include "scene/InputStream.h"
#include "scene/OutputStream.h"
#include "scene/RenderContext.h"
#include "scene/SceneNodeTypeRegistry.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

namespace torsanel {

namespace {
// The smallest node record: type id, node id and child count.
constexpr std::size_t kMinRecordBytes = 12;

// Demangles the dynamic type's name where the ABI allows, falling back to the raw name, and keeps
// only what follows the last "::": "torsanel::ChoiceSceneNode" gives "ChoiceSceneNode".
std::string ClassName(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = (status == 0 && name) ? name : type.name();
    std::free(name);
    const auto colon = out.rfind("::");
    return colon == std::string::npos ? out : out.substr(colon + 2);
}
} // namespace

ISceneNode::ISceneNode(InputStream& in, ISceneNode* parent) : parent_(parent) {
    id_ = in.ReadU32();
    // kMinRecordBytes is passed as the least size of each child record.
    const std::uint32_t count = in.ReadCount(kMinRecordBytes, "child count");
    children_.reserve(count);
    // Stops at a failed stream or the first null child, and the children read before it are kept.
    for (std::uint32_t i = 0; i < count && !in.Failed(); ++i) {
        std::unique_ptr<ISceneNode> child = ReadSceneNode(in, this);
        if (!child)
            break;
        children_.push_back(std::move(child));
    }
    // All children are in place here, so the node's ranges can be noted before any look-up.
    NoteChildRanges();
}

// The all-ones id together with runtime_ keeps the node out of FindById. Appending it breaks the
// parent's ascending ranges, so the parent asks every child.
ISceneNode::ISceneNode(ISceneNode* parent) : id_(0xFFFFFFFFu), parent_(parent), runtime_(true) {
    if (parent_) {
        parent_->children_.emplace_back(this);
        parent_->childRangesAscend_ = false;
    }
}

ISceneNode::~ISceneNode() {
    // Children go first, in order. They are detached before they die, so none searches this list.
    std::vector<std::unique_ptr<ISceneNode>> children = std::move(children_);
    children_.clear();
    for (auto& child : children) {
        child->parent_ = nullptr;
        child.reset();
    }
    // Reached only when the node dies while its parent still links it, because a dying parent
    // nulls parent_ first. The parent's list is searched by address.
    if (parent_) {
        auto& siblings = parent_->children_;
        const auto it =
            std::find_if(siblings.begin(), siblings.end(),
                         [this](const std::unique_ptr<ISceneNode>& c) { return c.get() == this; });
        if (it != siblings.end()) {
            // The parent's list owns this node, which is being destroyed already.
            (void)it->release();
            siblings.erase(it);
        }
    }
}

std::string ISceneNode::Describe() const {
    char address[32];
    std::snprintf(address, sizeof address, "%p", static_cast<const void*>(this));
    // For example "0x1234: CollectionSceneNode".
    return std::string(address) + ": " + ClassName(typeid(*this));
}

ISceneNode* ISceneNode::FindChildOfKind(SceneNodeKind kind) const {
    // Goes through the virtual GetChildCount and GetChild, so a subclass that answers its children
    // differently is searched its own way. The first match in order wins.
    for (std::uint32_t i = 0, n = GetChildCount(); i < n; ++i) {
        ISceneNode* child = GetChild(i);
        if (child->GetKind() == kind)
            return child;
    }
    return nullptr;
}

Matrix34 ISceneNode::GetLocalTransform(RenderContext&) {
    return Identity();
}

Matrix34 ISceneNode::GetWorldTransform(RenderContext& context) {
    // The base adds no transform of its own and passes on the parent's; a node without a parent
    // answers the identity.
    return parent_ ? parent_->GetWorldTransform(context) : Identity();
}

BoundingBox ISceneNode::GetBounds(RenderContext& context) {
    BoundingBox box = GetLocalBounds(context);
    for (const auto& child : children_)
        UniteBox(box, child->GetBounds(context));
    return box;
}

BoundingBox ISceneNode::GetLocalBounds(RenderContext&) {
    return EmptyBox();
}

void ISceneNode::Enter(RenderContext&) {}

void ISceneNode::Draw(RenderContext& context) {
    for (const auto& child : children_)
        child->Traverse(context);
}

void ISceneNode::Leave(RenderContext&) {}

void ISceneNode::Traverse(RenderContext& context) {
    Enter(context);
    Draw(context);
    Leave(context);
}

// Record order is type id, id, child count, then each child's whole record; subclass fields
// follow, matching the reading constructors.
void ISceneNode::Write(OutputStream& out) {
    out.WriteU32(GetTypeId());
    out.WriteU32(id_);
    out.WriteU32(static_cast<std::uint32_t>(children_.size()));
    for (const auto& child : children_)
        child->Write(out);
}

void ISceneNode::Link(ISceneNode& root) {
    for (const auto& child : children_)
        child->Link(root);
}

ISceneNode* ISceneNode::FindById(ISceneNode& root, std::uint32_t id) {
    // A file node answers itself; an id above its own cannot be in its subtree, since every
    // post-order id below it is smaller.
    if (id == id_ && !runtime_)
        return this;
    if (id > id_ && !runtime_)
        return nullptr;
    // Example: a node 6 whose children hold [0,2] and [3,5] sends a look-up of 4 only to the
    // second child, and one of 7 was already cut above.
    return SearchChildren(id, [&root, id](ISceneNode& child) { return child.FindById(root, id); });
}

ISceneNode* FindNodeWithId(ISceneNode& node, std::uint32_t id) {
    // The same pruned walk as FindById, but answering the node itself, even when it is a choice.
    if (!node.IsRuntimeNode()) {
        if (id == node.GetId())
            return &node;
        if (id > node.GetId())
            return nullptr;
    }
    return node.SearchChildren(id, [id](ISceneNode& child) { return FindNodeWithId(child, id); });
}

void ISceneNode::RenumberPostOrder() {
    // Example: a root with two leaf children gives the leaves 0 and 1 and itself 2.
    std::uint32_t counter = 0;
    RenumberFrom(counter);
}

void ISceneNode::RenumberFrom(std::uint32_t& counter) {
    for (const auto& child : children_)
        child->RenumberFrom(counter);
    // Children come first, so this id exceeds every id in the subtree.
    id_ = counter++;
    // From now on the node is a file node, so FindById can find it.
    runtime_ = false;
    NoteChildRanges();
}

void ISceneNode::NoteChildRanges() {
    minSubtreeId_ = id_;
    childRangesAscend_ = true;
    const ISceneNode* previous = nullptr;
    for (const auto& child : children_) {
        // A run-time child has no range. A child whose smallest id is at or below the previous
        // child's id breaks ascent: previous 2 then smallest 3 ascends, but smallest 2 does not.
        if (child->runtime_ || (previous && previous->id_ >= child->minSubtreeId_))
            childRangesAscend_ = false;
        if (!child->runtime_)
            minSubtreeId_ = std::min(minSubtreeId_, child->minSubtreeId_);
        previous = child.get();
    }
}

void NodeRef::Resolve(ISceneNode& root) {
    // node follows a choice to its chosen alternative, while named stays the node that carries the
    // id, which is what Write stores.
    node = root.FindById(root, id);
    named = FindNodeWithId(root, id);
}

} // namespace torsanel
