#pragma once

#include "scene/SceneNodeKind.h"
#include "scene/math/BoundingBox.h"
#include "scene/math/Matrix34.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace torsanel {

class InputStream;
class OutputStream;
class RenderContext;

// A node of the scene graph. A node owns its children; references to other nodes (a render node's
// material and shape, a proxy's target, a choice's alternatives) are stored as ids and resolved by
// Link once the whole model is read.
class ISceneNode {
  public:
    virtual ~ISceneNode();
    ISceneNode(const ISceneNode&) = delete;
    ISceneNode& operator=(const ISceneNode&) = delete;

    // "address: class name"; render nodes answer their name.
    virtual std::string Describe() const;
    virtual SceneNodeKind GetKind() const { return SceneNodeKind::Group; }
    virtual std::uint32_t GetTypeId() const { return 0; }
    virtual std::uint32_t GetChildCount() const { return static_cast<std::uint32_t>(children_.size()); }
    virtual ISceneNode* GetChild(std::uint32_t index) const { return children_[index].get(); }
    virtual ISceneNode* FindChildOfKind(SceneNodeKind kind) const;
    virtual Matrix34 GetLocalTransform(RenderContext& context);
    // From this node's coordinates to eye coordinates (the camera is folded in at the root).
    virtual Matrix34 GetWorldTransform(RenderContext& context);
    virtual BoundingBox GetBounds(RenderContext& context);
    virtual BoundingBox GetLocalBounds(RenderContext& context);
    virtual void Enter(RenderContext& context);
    virtual void Draw(RenderContext& context);
    virtual void Leave(RenderContext& context);
    // Enter, Draw, Leave; never overridden.
    virtual void Traverse(RenderContext& context) final;
    virtual void Write(OutputStream& out);
    virtual bool IsNotTransformNode() const { return true; }
    virtual bool IsAvailable() const { return true; }
    virtual void Link(ISceneNode& root);
    // Relies only on every node's id being greater than the ids in its subtree, and prunes by it.
    virtual ISceneNode* FindById(ISceneNode& root, std::uint32_t id);

    std::uint32_t GetId() const { return id_; }
    ISceneNode* GetParent() const { return parent_; }
    // True for nodes made by the program rather than read from a file; FindById never finds them.
    bool IsRuntimeNode() const { return runtime_; }

    // Gives every node of the tree its post-order number from 0 (children before their parent).
    void RenumberPostOrder();

    // Asks find(child) of the children that may hold id, in order, and answers the first node found.
    // When the children's subtrees hold disjoint, ascending id ranges (as the writer's post-order
    // numbering gives) only the one child whose range holds id is asked; otherwise every child is.
    template <class Find> ISceneNode* SearchChildren(std::uint32_t id, Find find) const;

  protected:
    // Reading constructor: parent link, id, child count and the child records.
    ISceneNode(InputStream& in, ISceneNode* parent);
    // Run-time constructor: with a parent, the node is appended to the parent's children.
    explicit ISceneNode(ISceneNode* parent);

    // Reattaches a node made without a parent (collection members take the collection's parent).
    void SetParentLink(ISceneNode* parent) { parent_ = parent; }
    const std::vector<std::unique_ptr<ISceneNode>>& Children() const { return children_; }

  private:
    void RenumberFrom(std::uint32_t& counter);
    // Computes minSubtreeId_ and childRangesAscend_ from the children.
    void NoteChildRanges();

    std::uint32_t id_ = 0;
    ISceneNode* parent_ = nullptr;
    std::vector<std::unique_ptr<ISceneNode>> children_;
    bool runtime_ = false;
    // The smallest id in the subtree of children, this node's own included.
    std::uint32_t minSubtreeId_ = 0;
    // Set when every child is a file node and each child's subtree ids lie above the previous
    // child's id: the ranges [minSubtreeId_, id_] of the children are disjoint and ascend.
    bool childRangesAscend_ = false;

    friend class CollectionSceneNode;
};

template <class Find> ISceneNode* ISceneNode::SearchChildren(std::uint32_t id, Find find) const {
    if (childRangesAscend_) {
        std::size_t low = 0, high = children_.size();
        while (low < high) {
            const std::size_t mid = (low + high) / 2;
            if (children_[mid]->id_ < id)
                low = mid + 1;
            else
                high = mid;
        }
        // No other child's range holds id, so no other child could answer it.
        if (low == children_.size() || id < children_[low]->minSubtreeId_)
            return nullptr;
        return find(*children_[low]);
    }
    for (const auto& child : children_) {
        if (ISceneNode* found = find(*child))
            return found;
    }
    return nullptr;
}

// The node that carries id, found with FindById's pruning but without resolving choices.
ISceneNode* FindNodeWithId(ISceneNode& root, std::uint32_t id);

// A reference by id to another node. named is the node that carries the id (it may be a choice) and
// is what Write stores; node is what the reference resolves to, or null when it counts as absent.
struct NodeRef {
    std::uint32_t id = 0;
    ISceneNode* named = nullptr;
    ISceneNode* node = nullptr;

    NodeRef() = default;
    explicit NodeRef(std::uint32_t readId) : id(readId) {}
    // A reference made by the program to a node it holds.
    explicit NodeRef(ISceneNode* target) : named(target), node(target) {}

    // The id to write: the current id of the named node, or the id as read when it names nothing.
    std::uint32_t WriteId() const { return named ? named->GetId() : id; }
    // Resolves the id against root.
    void Resolve(ISceneNode& root);
};

} // namespace torsanel
