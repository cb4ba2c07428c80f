#pragma once

#include "scene/IDeferredRenderNode.h"
#include "scene/IRenderSceneNode.h"
#include "scene/ISceneNodeType.h"

namespace torsanel {

class IMaterialSceneNode;

// Draws one shape with one material at its place in the tree. It is also the structure the user
// works with: it carries the name, the visible flag and the highlight bit, and a pick hits it.
class RenderSceneNode : public IRenderSceneNode, public IDeferredRenderNode {
  public:
    RenderSceneNode(InputStream& in, ISceneNode* parent);
    // material may be a choice between materials; shape is normally a mesh.
    RenderSceneNode(ISceneNode* parent, std::string name, ISceneNode* material, ISceneNode* shape);

    std::string Describe() const override { return name_; }
    std::uint32_t GetTypeId() const override { return 6; }
    BoundingBox GetBounds(RenderContext& context) override;
    BoundingBox GetLocalBounds(RenderContext& context) override;
    void Draw(RenderContext& context) override;
    void Write(OutputStream& out) override;
    // A material id must lead to a material and a shape id to a shape; anything else counts as absent.
    void Link(ISceneNode& root) override;
    void RenderDeferred(RenderContext& context) override { Draw(context); }

    const std::string& Name() const { return name_; }
    IMaterialSceneNode* GetMaterial() const;
    ISceneNode* GetShape() const { return shape_.node; }
    // Drops the shape; used when drawing it would lead back here for ever.
    void CutShape() { shape_.node = nullptr; }

    bool IsHighlighted() const { return (flags & kHighlighted) != 0; }
    void SetHighlighted(bool on) { flags = on ? (flags | kHighlighted) : (flags & ~kHighlighted); }
    // Non-zero and unique in the process; 0 means "no render node" in a pick.
    std::uint32_t PickName() const { return pickName_; }

    static constexpr std::uint32_t kHighlighted = 1;
    // Only while true is the node drawn, pickable and cut in the section view.
    bool visible = true;
    // See-through: while visible, drawn faded after every solid structure and never picked, so that
    // what lies inside shows and a click reaches it. The section view cuts it as any visible node.
    bool seeThrough = false;
    // Bit 0: highlighted (part of the current selection); other bits mean nothing.
    std::uint32_t flags = 0;

  private:
    std::string name_;
    NodeRef material_;
    NodeRef shape_;
    std::uint32_t pickName_;
};

TORSANEL_SCENE_NODE_TYPE(RenderSceneNodeType, RenderSceneNode, 6)

} // namespace torsanel
