// Reference cycles entered from anywhere: after linking, every traversal ends, and only references
// that lie on a cycle are cut.
#include "ModelFixtures.h"

#include "scene/ChoiceSceneNode.h"
#include "scene/CollectionSceneNode.h"
#include "scene/ISceneNodeType.h"
#include "scene/InputStream.h"
#include "scene/ModelLinker.h"
#include "scene/ModelReader.h"
#include "scene/OutputStream.h"
#include "scene/ProxySceneNode.h"
#include "scene/RenderContext.h"
#include "scene/SceneNodeTypeRegistry.h"
#include "scene/SceneWalk.h"
#include "scene/ShaderSceneNode.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <set>

namespace torsanel {
namespace {

// A material that draws the shape it is given, as the OpenGL materials do, so drawing follows a
// render node's shape reference.
class DrawingMaterial : public ShaderSceneNode {
  public:
    using ShaderSceneNode::ShaderSceneNode;
    bool IsAvailable() const override { return true; }
    void RenderShape(RenderContext& context, RenderSceneNode&, ISceneNode& shape) override {
        shape.Draw(context);
    }
};
TORSANEL_SCENE_NODE_TYPE(DrawingMaterialType, DrawingMaterial, 10)

class ReferenceCycles : public ::testing::Test {
  protected:
    void SetUp() override {
        test::RegisterPlainTypes();
        RegisterSceneNodeType(drawingMaterial_);
    }
    void TearDown() override { test::RegisterPlainTypes(); }

  private:
    DrawingMaterialType drawingMaterial_;
};

// Draws (in both modes) and bounds the model; a cycle left whole never returns from here.
void TraverseAll(ISceneNode& root) {
    for (std::uint32_t mode : {ModeDraw, ModePick}) {
        test::RecordingCalls calls;
        RenderContext frame(Identity(), mode, &calls);
        root.Traverse(frame);
    }
    RenderContext query(Identity(), ModeDraw);
    root.GetBounds(query);
    for (ISceneNode* node : AllNodes(root))
        node->Describe();
}

void WriteIdentity(OutputStream& out) {
    for (int i = 0; i < 4; ++i)
        out.WriteVec3({i == 0 ? 1.0f : 0, i == 1 ? 1.0f : 0, i == 2 ? 1.0f : 0});
}

ProxySceneNode& ProxyAt(ISceneNode& root, std::initializer_list<std::uint32_t> path) {
    ISceneNode* node = &root;
    for (std::uint32_t i : path)
        node = node->GetChild(i);
    return dynamic_cast<ProxySceneNode&>(*node);
}

TEST_F(ReferenceCycles, CycleEnteredThroughAnotherProxyOrAMemberIsCut) {
    // root { A { P3 -> P1 }, T2 { P1 -> T1 }, T1 { P2 -> T2 } }, numbered in post-order: P3 0, A 1,
    // P1 2, T2 3, P2 4, T1 5, root 6. The walk enters the cycle P1 -> T1 -> P2 -> T2 -> P1 at P1,
    // from outside it. A second file enters it from a collection's member instead.
    for (const bool throughMember : {false, true}) {
        SCOPED_TRACE(throughMember ? "through a member" : "through a proxy");
        OutputStream out;
        test::WriteHeader(out, 1, 6, 3);
        if (throughMember) {
            test::WriteHeader(out, 4, 1, 0);
            out.WriteU32(1);
            test::WriteHeader(out, 3, 0, 0);
            out.WriteU32(2);
        } else {
            test::WriteHeader(out, 7, 1, 1);
            test::WriteHeader(out, 3, 0, 0);
            out.WriteU32(2);
            WriteIdentity(out);
        }
        test::WriteHeader(out, 7, 3, 1);
        test::WriteHeader(out, 3, 2, 0);
        out.WriteU32(5);
        WriteIdentity(out);
        test::WriteHeader(out, 7, 5, 1);
        test::WriteHeader(out, 3, 4, 0);
        out.WriteU32(3);
        WriteIdentity(out);
        ModelReadResult model = ReadModelBytes({out.Bytes().data(), out.Size()}, "cycle.tnd");
        ASSERT_TRUE(model) << model.error;
        ISceneNode& root = *model.root;
        TraverseAll(root);
        ProxySceneNode& p1 = ProxyAt(root, {1, 0});
        ProxySceneNode& p2 = ProxyAt(root, {2, 0});
        EXPECT_NE((p1.GetTarget() == nullptr), (p2.GetTarget() == nullptr)) << "exactly one of the cycle";
        ProxySceneNode& p3 = throughMember
                                 ? dynamic_cast<ProxySceneNode&>(
                                       *dynamic_cast<CollectionSceneNode&>(*root.GetChild(0)).Members()[0])
                                 : ProxyAt(root, {0, 0});
        EXPECT_EQ(p3.GetTarget(), &p1) << "the way in is not on the cycle";
    }
}

// The kinds of node a random model is made of.
enum Kind { Root, Transform, Proxy, Collection, Choice, NonRender, Render, Mesh, Material };

// A random model: a tree of nodes (some held as collection members) with random references.
struct RandomModel {
    struct Node {
        Kind kind = Root;
        int owner = -1;      // the node whose children or members hold this one
        bool member = false; // held as a collection member rather than a child
        std::vector<int> children, members;
        std::vector<int> refs; // targets by node index; -1 names an id no node has
        std::uint32_t id = 0;
    };
    std::vector<Node> nodes;

    RandomModel(std::mt19937& rng, int count) : nodes(count) {
        const auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
        for (int i = 1; i < count; ++i) {
            Node& node = nodes[i];
            static constexpr Kind kKinds[] = {Transform, Transform, Proxy,  Proxy, Proxy,   Collection,
                                              Choice,    NonRender, Render, Mesh,  Material};
            node.kind = kKinds[pick(static_cast<int>(std::size(kKinds)))];
            node.owner = pick(i);
            node.member = nodes[node.owner].kind == Collection && pick(2) == 0;
            (node.member ? nodes[node.owner].members : nodes[node.owner].children).push_back(i);
        }
        for (Node& node : nodes) {
            const auto target = [&] { return pick(8) == 0 ? -1 : pick(count); };
            if (node.kind == Proxy)
                node.refs = {target()};
            else if (node.kind == Render)
                node.refs = {target(), target()}; // material, shape
            else if (node.kind == Choice) {
                for (int k = pick(3) + 1; k > 0; --k)
                    node.refs.push_back(target());
            }
        }
        std::uint32_t counter = 0;
        Number(0, counter);
    }

    // Post-order, members after the children: every id is above its subtree's.
    void Number(int i, std::uint32_t& counter) {
        for (int child : nodes[i].children)
            Number(child, counter);
        for (int member : nodes[i].members)
            Number(member, counter);
        nodes[i].id = counter++;
    }

    std::uint32_t IdOf(int target) const { return target < 0 ? 100000 : nodes[target].id; }

    void Write(OutputStream& out, int i = 0) const {
        const Node& node = nodes[i];
        static constexpr std::uint32_t kType[] = {1, 7, 3, 4, 5, 2, 6, 8, 10};
        test::WriteHeader(out, kType[node.kind], node.id, static_cast<std::uint32_t>(node.children.size()));
        for (int child : node.children)
            Write(out, child);
        switch (node.kind) {
        case Transform:
            WriteIdentity(out);
            break;
        case Proxy:
            out.WriteU32(IdOf(node.refs[0]));
            break;
        case Collection:
            out.WriteU32(static_cast<std::uint32_t>(node.members.size()));
            for (int member : node.members)
                Write(out, member);
            break;
        case Choice:
            out.WriteU32(static_cast<std::uint32_t>(node.refs.size()));
            for (int ref : node.refs)
                out.WriteU32(IdOf(ref));
            break;
        case Render:
            out.WriteString("R" + std::to_string(i));
            out.WriteU32(IdOf(node.refs[0]));
            out.WriteU32(IdOf(node.refs[1]));
            break;
        case Mesh:
            test::WriteMeshBody(out, {0, 1, 2}, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
            break;
        case Material:
            out.WriteBytes("\1\2\3", 3);
            out.WriteString("");
            break;
        default:
            break;
        }
    }

    // Whether a look-up by id can find node i: members, and everything below them, cannot be.
    bool Findable(int i) const {
        for (; i > 0; i = nodes[i].owner) {
            if (nodes[i].member)
                return false;
        }
        return true;
    }
    // Whether any chain of choices starting at choice i comes back to a choice it passed.
    bool ChoiceChainLoops(int i, std::vector<int>& path) const {
        if (std::find(path.begin(), path.end(), i) != path.end())
            return true;
        path.push_back(i);
        for (int ref : nodes[i].refs) {
            if (ref >= 0 && Findable(ref) && nodes[ref].kind == Choice && ChoiceChainLoops(ref, path))
                return true;
        }
        path.pop_back();
        return false;
    }
    // What a reference to node i resolves to, given the nodes read for it; null when the reference
    // counts as absent. A choice answers its first present alternative (all alternatives here are
    // available).
    ISceneNode* Resolve(int i, const std::vector<ISceneNode*>& read) const {
        if (i < 0 || !Findable(i))
            return nullptr;
        if (nodes[i].kind != Choice)
            return read[i];
        for (int ref : nodes[i].refs) {
            if (ISceneNode* found = Resolve(ref, read))
                return found;
        }
        return nullptr;
    }
};

// The nodes read, in the order of RandomModel's indices.
void CollectRead(const RandomModel& model, int i, ISceneNode& node, std::vector<ISceneNode*>& read) {
    read[i] = &node;
    const auto& spec = model.nodes[i];
    for (std::size_t c = 0; c < spec.children.size(); ++c)
        CollectRead(model, spec.children[c], *node.GetChild(static_cast<std::uint32_t>(c)), read);
    if (auto* collection = dynamic_cast<CollectionSceneNode*>(&node)) {
        for (std::size_t m = 0; m < spec.members.size(); ++m)
            CollectRead(model, spec.members[m], *collection->Members()[m], read);
    }
}

// The drawing graph as the node classes define it: what drawing or bounding a node goes on to.
struct Graph {
    std::map<ISceneNode*, std::vector<ISceneNode*>> owned;
    std::map<ISceneNode*, ISceneNode*> reference; // a proxy's target or a render node's shape

    explicit Graph(ISceneNode& root) {
        for (ISceneNode* node : AllNodes(root)) {
            auto& out = owned[node];
            if (auto* collection = dynamic_cast<CollectionSceneNode*>(node)) {
                for (const auto& member : collection->Members())
                    out.push_back(member.get());
            }
            if (auto* render = dynamic_cast<RenderSceneNode*>(node)) {
                if (render->GetShape())
                    reference[node] = render->GetShape();
                continue; // a render node draws its shape, not its children
            }
            if (node->GetKind() == SceneNodeKind::NonRender)
                continue; // drawn only through references
            for (std::uint32_t c = 0; c < node->GetChildCount(); ++c)
                out.push_back(node->GetChild(c));
            if (auto* proxy = dynamic_cast<ProxySceneNode*>(node); proxy && proxy->GetTarget())
                reference[node] = proxy->GetTarget();
        }
    }

    std::set<ISceneNode*> Reachable(ISceneNode* from) const {
        std::set<ISceneNode*> seen;
        std::vector<ISceneNode*> todo{from};
        while (!todo.empty()) {
            ISceneNode* node = todo.back();
            todo.pop_back();
            std::vector<ISceneNode*> next = owned.at(node);
            if (const auto it = reference.find(node); it != reference.end())
                next.push_back(it->second);
            for (ISceneNode* n : next) {
                if (seen.insert(n).second)
                    todo.push_back(n);
            }
        }
        return seen;
    }
    // A reference u -> v lies on a cycle when v leads back to u.
    bool OnCycle(ISceneNode* u) const { return Reachable(reference.at(u)).count(u) > 0; }
    bool HasCycle() const {
        for (const auto& [node, targets] : owned) {
            if (Reachable(node).count(node))
                return true;
        }
        return false;
    }
};

TEST_F(ReferenceCycles, RandomModelsEndEveryTraversalAndCutOnlyCycles) {
    int modelsWithCycles = 0, cutsSeen = 0;
    for (std::uint32_t seed = 0; seed < 3000; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        const RandomModel spec(rng, std::uniform_int_distribution<int>(2, 14)(rng));
        OutputStream out;
        spec.Write(out);

        // Read and resolve as the model reader does, but look at the graph before cutting.
        InputStream in(std::span<const std::uint8_t>(out.Bytes().data(), out.Size()));
        std::unique_ptr<ISceneNode> root = ReadSceneNode(in, nullptr);
        ASSERT_TRUE(root && !in.Failed()) << in.Error();
        root->Link(*root);
        std::vector<ISceneNode*> read(spec.nodes.size());
        CollectRead(spec, 0, *root, read);

        // References through choices take the first present alternative unless choices loop.
        for (std::size_t i = 0; i < spec.nodes.size(); ++i) {
            const auto& node = spec.nodes[i];
            if (node.kind != Proxy || node.refs[0] < 0 || spec.nodes[node.refs[0]].kind != Choice)
                continue;
            std::vector<int> path;
            if (!spec.ChoiceChainLoops(node.refs[0], path)) {
                EXPECT_EQ(dynamic_cast<ProxySceneNode&>(*read[i]).GetTarget(),
                          spec.Resolve(node.refs[0], read))
                    << "proxy " << i;
            }
        }

        const Graph before(*root);
        const bool hadCycle = before.HasCycle();
        const int cuts = CutReferenceCycles(*root);
        const Graph after(*root);
        EXPECT_FALSE(after.HasCycle());
        EXPECT_EQ(cuts > 0, hadCycle);
        for (const auto& [node, target] : before.reference) {
            if (!after.reference.count(node)) {
                EXPECT_TRUE(before.OnCycle(node))
                    << node->Describe() << " was cut off a path without a cycle";
                ++cutsSeen;
            }
        }
        modelsWithCycles += hadCycle;
        TraverseAll(*root);
    }
    // The generator must actually produce what is tested.
    EXPECT_GT(modelsWithCycles, 100);
    EXPECT_GT(cutsSeen, 100);
}

TEST_F(ReferenceCycles, ReadRandomModelsAreAcyclic) {
    // What the reader hands on for the same models has no cycle left and draws and bounds.
    for (std::uint32_t seed = 0; seed < 300; ++seed) {
        std::mt19937 rng(seed);
        const RandomModel spec(rng, std::uniform_int_distribution<int>(2, 14)(rng));
        OutputStream out;
        spec.Write(out);
        ModelReadResult model = ReadModelBytes({out.Bytes().data(), out.Size()}, "random.tnd");
        ASSERT_TRUE(model) << model.error;
        EXPECT_FALSE(Graph(*model.root).HasCycle()) << "seed " << seed;
        TraverseAll(*model.root);
    }
}

} // namespace
} // namespace torsanel
