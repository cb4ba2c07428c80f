#include "scene/ModelLinker.h"

#include "scene/CollectionSceneNode.h"
#include "scene/ISceneNode.h"
#include "scene/NonRenderSceneNode.h"
#include "scene/ProxySceneNode.h"
#include "scene/RenderSceneNode.h"
#include "scene/SceneWalk.h"

#include <unordered_map>
#include <vector>

namespace torsanel {

namespace {

// Longest chain of nodes that drawing may enter through references; far beyond any real model.
constexpr int kMaxDrawDepth = 512;

// One step that drawing a node takes to another node, in drawing order.
struct Edge {
    ISceneNode* to;
    ProxySceneNode* proxy;   // set when the edge is a proxy's target
    RenderSceneNode* render; // set when the edge is a render node's shape
    bool IsReference() const { return proxy || render; }
    void Cut() const {
        if (proxy)
            proxy->CutTarget();
        if (render)
            render->CutShape();
    }
};

std::vector<Edge> DrawEdges(ISceneNode& node) {
    std::vector<Edge> edges;
    if (dynamic_cast<NonRenderSceneNode*>(&node))
        return edges;
    if (auto* render = dynamic_cast<RenderSceneNode*>(&node)) {
        // A render node draws its shape (with the shape's children), never its own children.
        if (render->GetShape())
            edges.push_back({render->GetShape(), nullptr, render});
        return edges;
    }
    if (auto* proxy = dynamic_cast<ProxySceneNode*>(&node)) {
        if (proxy->GetTarget())
            edges.push_back({proxy->GetTarget(), proxy, nullptr});
    }
    if (auto* collection = dynamic_cast<CollectionSceneNode*>(&node)) {
        for (const auto& member : collection->Members())
            edges.push_back({member.get(), nullptr, nullptr});
    }
    for (std::uint32_t i = 0, n = node.GetChildCount(); i < n; ++i) {
        edges.push_back({node.GetChild(i), nullptr, nullptr});
    }
    return edges;
}

enum class Mark { Unseen, Open, Done };

struct Frame {
    ISceneNode* node;
    std::vector<Edge> edges;
    std::size_t next = 0;
};

} // namespace

int CutReferenceCycles(ISceneNode& root) {
    std::unordered_map<ISceneNode*, Mark> marks;
    // Longest drawing chain below each finished node, counted in nodes.
    std::unordered_map<ISceneNode*, int> height;
    int cuts = 0;

    // A depth-first walk that cuts one reference of each cycle it closes, so that what remains has
    // no cycle. A finished node reaches only finished nodes, so no cycle can pass through it later.
    for (ISceneNode* start : AllNodes(root)) {
        if (marks[start] != Mark::Unseen)
            continue;
        std::vector<Frame> stack;
        stack.push_back({start, DrawEdges(*start)});
        marks[start] = Mark::Open;
        while (!stack.empty()) {
            Frame& top = stack.back();
            if (top.next == top.edges.size()) {
                int h = 1;
                for (const Edge& e : top.edges) {
                    if (e.to && marks[e.to] == Mark::Done)
                        h = std::max(h, 1 + height[e.to]);
                }
                height[top.node] = h;
                marks[top.node] = Mark::Done;
                stack.pop_back();
                continue;
            }
            Edge& edge = top.edges[top.next];
            const Mark mark = marks[edge.to];
            if (mark == Mark::Unseen) {
                // Visit the node first; the edge is checked again once it is done.
                marks[edge.to] = Mark::Open;
                stack.push_back({edge.to, DrawEdges(*edge.to)});
                continue;
            }
            if (mark == Mark::Open) {
                // The edge closes a cycle with the path from edge.to down to here. Cut its last
                // reference; an owning edge (child, member) can only close it when the reference
                // lies further up, where the walk entered the cycle through another node.
                // Owning edges alone never form a cycle, so the search ends at edge.to at the latest.
                std::size_t at = stack.size() - 1;
                if (!edge.IsReference()) {
                    do
                        --at;
                    while (!stack[at].edges[stack[at].next].IsReference() && stack[at].node != edge.to);
                }
                Edge& cut = stack[at].edges[stack[at].next];
                cut.Cut();
                cut.to = nullptr;
                ++cuts;
                // The nodes above the cut were reached only through it: they are walked again
                // when something else leads to them.
                while (stack.size() > at + 1) {
                    marks[stack.back().node] = Mark::Unseen;
                    stack.pop_back();
                }
                ++stack.back().next;
                continue;
            }
            ++top.next;
            if (edge.IsReference() && 1 + height[edge.to] > kMaxDrawDepth) {
                edge.Cut();
                edge.to = nullptr;
                ++cuts;
            }
        }
    }
    return cuts;
}

void LinkModel(ISceneNode& root) {
    root.Link(root);
    CutReferenceCycles(root);
}

} // namespace torsanel
