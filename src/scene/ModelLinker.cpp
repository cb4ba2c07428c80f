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
            ++top.next;
            if (!edge.IsReference())
                continue;
            // An open node is on the current path: this reference closes a cycle.
            if (mark == Mark::Open || 1 + height[edge.to] > kMaxDrawDepth) {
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
