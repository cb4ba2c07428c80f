/*
 * Reads, writes and resolves a node whose own id stands for the first available of its
 * alternatives, which are held as NodeRefs. Link fills in the node each alternative names, so
 * rewriting works before any look-up. The first FindById of the choice's id resolves every
 * alternative once and then answers the first whose IsAvailable is true; resolving_ and a depth
 * counter shared by all choices cut cycles and over-long chains.
 */
#include "scene/ChoiceSceneNode.h"

#include "scene/InputStream.h"
#include "scene/OutputStream.h"

namespace torsanel {

namespace {
// Shared by every choice, so a chain running through several different choices is counted as one
// depth.
int g_resolutionDepth = 0;
}

ChoiceSceneNode::ChoiceSceneNode(InputStream& in, ISceneNode* parent) : ISceneNode(in, parent) {
    const std::uint32_t count = in.ReadCount(4, "alternative count");
    alternatives_.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i)
        alternatives_.emplace_back(in.ReadU32());
}

ChoiceSceneNode::ChoiceSceneNode(ISceneNode* parent, const std::vector<ISceneNode*>& alternatives)
    : ISceneNode(parent) {
    for (ISceneNode* node : alternatives)
        alternatives_.emplace_back(node);
}

void ChoiceSceneNode::Write(OutputStream& out) {
    ISceneNode::Write(out);
    out.WriteU32(static_cast<std::uint32_t>(alternatives_.size()));
    // WriteId gives the named node's current id, so an alternative keeps pointing at the same node
    // after renumbering.
    for (const NodeRef& alternative : alternatives_)
        out.WriteU32(alternative.WriteId());
}

void ChoiceSceneNode::Link(ISceneNode& root) {
    for (NodeRef& alternative : alternatives_) {
        // A reference made by the program already names its node; only ids read from a file need a
        // look-up here.
        if (!alternative.named)
            alternative.named = FindNodeWithId(root, alternative.id);
    }
    ISceneNode::Link(root);
}

ISceneNode* ChoiceSceneNode::FindById(ISceneNode& root, std::uint32_t id) {
    // Other ids, and any look-up on a run-time choice, take the ordinary pruned search through the
    // children.
    if (id != GetId() || IsRuntimeNode())
        return ISceneNode::FindById(root, id);
    if (!resolved_) {
        // A cycle back into this choice, or kMaxChain nested resolutions, answers nothing;
        // resolved_ stays false, so a later look-up tries again.
        if (resolving_ || g_resolutionDepth >= kMaxChain)
            return nullptr;
        resolving_ = true;
        ++g_resolutionDepth;
        for (NodeRef& alternative : alternatives_)
            alternative.Resolve(root);
        --g_resolutionDepth;
        resolving_ = false;
        // From now on a look-up only re-checks which alternative is available.
        resolved_ = true;
    }
    for (const NodeRef& alternative : alternatives_) {
        if (alternative.node && alternative.node->IsAvailable())
            return alternative.node;
    }
    return nullptr;
}

} // namespace torsanel
