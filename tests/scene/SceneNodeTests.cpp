/*
 * Tests for the scene graph: world transforms cached per render context, a camera that the root
 * holds only between Enter and Leave, bounds that unite children but skip non-render subtrees,
 * subtree deletion, description texts, area-weighted vertex normals, a deferred queue sorted by
 * layer and depth, hidden render nodes, cull-face switching on mirrored model matrices, and
 * collections whose members wrap their own traversal. Two helper nodes stand in for real ones.
 * CountingTransform counts GetTransform calls so that caching can be checked. DeferredProbe queues
 * itself in the normal pass and logs its name when it is drawn late. The tests make nodes with new
 * under a parent and do not delete them, except where deletion is itself tested.
 */
#include "ModelFixtures.h"

#include "scene/CollectionSceneNode.h"
#include "scene/ConstantTransformSceneNode.h"
#include "scene/IDeferredRenderNode.h"
#include "scene/MeshShapeSceneNode.h"
#include "scene/NonRenderSceneNode.h"
#include "scene/ProxySceneNode.h"
#include "scene/RenderContext.h"
#include "scene/RenderSceneNode.h"
#include "scene/RootSceneNode.h"

#include <gtest/gtest.h>

#include <regex>

namespace torsanel {
namespace {

using test::RecordingCalls;

// A transform that counts how often its matrix is asked for.
class CountingTransform : public ITransformSceneNode {
  public:
    // Only the translation is set, so nested probes add their shifts: {1,0,0} above {0,2,0} puts a
    // leaf at {1,2,0}.
    CountingTransform(ISceneNode* parent, Vec3 shift) : ITransformSceneNode(parent) {
        m_.translation = shift;
    }
    // Each call bumps the counter, so the caching test can see how many times a world-transform
    // query reached this node.
    Matrix34 GetTransform(RenderContext&) override {
        ++calls;
        return m_;
    }
    int calls = 0;

  private:
    Matrix34 m_;
};

// Queues itself with a layer and depth in the normal pass and records when it is drawn late.
class DeferredProbe : public ISceneNode, public IDeferredRenderNode {
  public:
    DeferredProbe(ISceneNode* parent, std::vector<std::string>& log, std::string name, int layer, float depth)
        : ISceneNode(parent), log_(log), name_(std::move(name)), layer_(layer), depth_(depth) {}
    // Only the normal pass queues an entry. The entry carries this node with its layer and depth,
    // which decide its place in the deferred order.
    void Draw(RenderContext& context) override {
        if (!context.deferredPass)
            context.deferred.push_back({this, layer_, depth_});
    }
    // The order of names in the log is the deferred draw order that the sorting test checks.
    void RenderDeferred(RenderContext&) override { log_.push_back(name_); }

  private:
    // This refers to the test's vector, so the test declares the log before the root and the log
    // outlives the tree.
    std::vector<std::string>& log_;
    std::string name_;
    int layer_;
    float depth_;
};

// Five queries of the leaf in one context must call each ancestor's GetTransform once in all. A
// second context starts with nothing cached.
TEST(SceneNode, WorldTransformIsComputedOncePerContext) {
    RootSceneNode root;
    auto* outer = new CountingTransform(&root, {1, 0, 0});
    auto* inner = new CountingTransform(outer, {0, 2, 0});
    auto* leaf = new NonRenderSceneNode(inner);

    RenderContext one(Identity(), ModeDraw);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(leaf->GetWorldTransform(one).translation, (Vec3{1, 2, 0}));
    EXPECT_EQ(outer->calls, 1);
    EXPECT_EQ(inner->calls, 1);

    // Asking for inner's world transform in the fresh context also recomputes outer, because
    // inner's result is built on its parent's.
    RenderContext two(Identity(), ModeDraw);
    inner->GetWorldTransform(two);
    EXPECT_EQ(outer->calls, 2) << "a fresh context recomputes";
    EXPECT_EQ(inner->calls, 2);
}

// While the root is entered, the camera translation {0,0,-100} combined with the node's shift
// {0,0,5} gives {0,0,-95}. After Leave, a fresh context sees the root as the identity.
TEST(SceneNode, RootCarriesTheCameraOnlyDuringATraversal) {
    RootSceneNode root;
    Matrix34 shift;
    shift.translation = {0, 0, 5};
    auto* t = new ConstantTransformSceneNode(&root, shift);
    Matrix34 camera;
    camera.translation = {0, 0, -100};

    RenderContext frame(camera, ModeDraw);
    root.Enter(frame);
    root.Draw(frame);
    EXPECT_EQ(t->GetWorldTransform(frame).translation, (Vec3{0, 0, -95}));
    root.Leave(frame);
    // A new context is used because world transforms are cached per context, so frame would still
    // hold the values computed under the camera.
    RenderContext query(Identity(), ModeDraw);
    EXPECT_EQ(root.GetWorldTransform(query), Identity());
    EXPECT_EQ(t->GetWorldTransform(query).translation, (Vec3{0, 0, 5}));
    // A node with no parent that is not a transform sits at the origin.
    NonRenderSceneNode orphan(nullptr);
    EXPECT_EQ(orphan.GetWorldTransform(query), Identity());
}

// A mesh under a NonRenderSceneNode counts for nothing in the root's bounds. Once a render node
// that uses it hangs under the transform, the mesh box {0..1} shifted by 10 in x appears, and it
// is the root's only contribution.
TEST(SceneNode, BoundsUniteChildrenAndSkipDefinitions) {
    RootSceneNode root;
    RenderContext context(Identity(), ModeDraw);
    EXPECT_TRUE(IsEmpty(root.GetBounds(context)));

    auto* defs = new NonRenderSceneNode(&root);
    auto* mesh = new MeshShapeSceneNode(defs, test::CubeMesh(), {{0, 0, 0}, {1, 1, 1}});
    EXPECT_TRUE(IsEmpty(root.GetBounds(context))) << "definitions add nothing";

    Matrix34 shift;
    shift.translation = {10, 0, 0};
    auto* placed = new ConstantTransformSceneNode(&root, shift);
    EXPECT_TRUE(IsEmpty(placed->GetBounds(context)));
    // The render node is kept in no variable. It is reached only through its parent.
    new RenderSceneNode(placed, "Cube", nullptr, mesh);
    // The render node was made with a resolved shape, so its bounds are the mesh's stored box.
    const BoundingBox b = placed->GetBounds(context);
    EXPECT_EQ(b.min, (Vec3{10, 0, 0}));
    EXPECT_EQ(b.max, (Vec3{11, 1, 1}));
    EXPECT_EQ(root.GetBounds(context).min, b.min);
}

// GetBounds gives the box passed to the constructor, max 0.5 here, whatever span the mesh
// positions have.
TEST(SceneNode, MeshBoundsAreTheStoredBoxNotThePositions) {
    MeshShapeSceneNode mesh(nullptr, test::CubeMesh(), {{0, 0, 0}, {0.5f, 0.5f, 0.5f}});
    RenderContext context(Identity(), ModeDraw);
    EXPECT_EQ(mesh.GetBounds(context).max, (Vec3{0.5f, 0.5f, 0.5f}));
}

// The group holds a child and a child with a grandchild. Deleting it must also drop its entry from
// the root, which leaves the root's second child as its only one.
TEST(SceneNode, DestroyingANodeTakesItsSubtreeAndLeavesTheParent) {
    RootSceneNode root;
    auto* group = new NonRenderSceneNode(&root);
    new NonRenderSceneNode(group);
    new NonRenderSceneNode(new NonRenderSceneNode(group));
    new NonRenderSceneNode(&root);
    ASSERT_EQ(root.GetChildCount(), 2u);
    delete group;
    EXPECT_EQ(root.GetChildCount(), 1u);
    // FindChildOfKind looks at direct children: the one left is a NonRender node, and no Render
    // node remains.
    EXPECT_EQ(root.FindChildOfKind(SceneNodeKind::NonRender), root.GetChild(0));
    EXPECT_EQ(root.FindChildOfKind(SceneNodeKind::Render), nullptr);
}

// Formats checked: a hexadecimal prefix with the class name, a mesh adding its vertex and face
// counts, a render node giving only its name, a proxy appending " -> " and its target's text, and
// a proxy without a target giving just the prefix and class.
TEST(SceneNode, DescribeTexts) {
    RootSceneNode root;
    auto* mesh = new MeshShapeSceneNode(&root, test::CubeMesh(), {});
    auto* render = new RenderSceneNode(&root, "Left femur", nullptr, mesh);
    auto* proxy = new ProxySceneNode(&root, render);
    auto* lonely = new ProxySceneNode(&root, nullptr);

    EXPECT_TRUE(std::regex_match(root.Describe(), std::regex("0x[0-9a-f]+: RootSceneNode")));
    EXPECT_TRUE(std::regex_match(mesh->Describe(),
                                 std::regex("0x[0-9a-f]+: MeshShapeSceneNode - 8 vertices, 12 faces")))
        << mesh->Describe();
    EXPECT_EQ(render->Describe(), "Left femur");
    EXPECT_TRUE(std::regex_match(proxy->Describe(), std::regex("0x[0-9a-f]+: ProxySceneNode -> Left femur")));
    EXPECT_TRUE(std::regex_match(lonely->Describe(), std::regex("0x[0-9a-f]+: ProxySceneNode")));
}

// A lone triangle gives each corner its face normal.
TEST(SceneNode, VertexNormalsAreAreaWeighted) {
    MeshData one;
    one.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    one.triangles = {{0, 1, 2}};
    std::vector<Vec3> normals;
    // The same vector is filled again for the second mesh, with one normal per position.
    MeshShapeSceneNode(nullptr, one, {}).ComputeVertexNormals(normals);
    ASSERT_EQ(normals.size(), 3u);
    for (const Vec3& n : normals)
        EXPECT_EQ(n, (Vec3{0, 0, 1}));

    // A small triangle facing +z and a twice-as-large one facing +x share the edge 0-1.
    MeshData two;
    // The face crosses are (0,0,1) for the first triangle, of area 0.5, and (2,0,0) for the
    // second, of area 1. Vertex 0 lies in both and sums them to (2,0,1) before normalizing. Vertex
    // 3 lies only in the second and gets (1,0,0).
    two.positions = {{0, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 2}};
    two.triangles = {{0, 1, 2}, {0, 1, 3}};
    MeshShapeSceneNode(nullptr, two, {}).ComputeVertexNormals(normals);
    const Vec3 expected = Normalize(Vec3{2, 0, 1});
    EXPECT_NEAR(normals[0].x, expected.x, 1e-6);
    EXPECT_NEAR(normals[0].z, expected.z, 1e-6);
    EXPECT_EQ(normals[3], (Vec3{1, 0, 0}));
}

// Entries come out by descending layer and, within a layer, by descending depth: overlay (2), then
// far (0, 5.0), near (0, 1.0) and marker (-1). The deferred pass flag is left set after Traverse.
TEST(SceneNode, DeferredEntriesAreDrawnByDescendingLayerAndDepth) {
    std::vector<std::string> log;
    RootSceneNode root;
    new DeferredProbe(&root, log, "marker", -1, 0.0f);
    new DeferredProbe(&root, log, "near", 0, 1.0f);
    new DeferredProbe(&root, log, "far", 0, 5.0f);
    new DeferredProbe(&root, log, "overlay", 2, 0.0f);
    RenderContext frame(Identity(), ModeDraw);
    root.Traverse(frame);
    EXPECT_EQ(log, (std::vector<std::string>{"overlay", "far", "near", "marker"}));
    EXPECT_TRUE(frame.deferredPass);
}

// With visible false, neither the traversal nor a direct RenderDeferred call records anything.
// Once it is visible again, one traversal records exactly the node's pick name, which is nonzero.
TEST(SceneNode, HiddenRenderNodeDrawsNothingEvenWhenQueued) {
    RootSceneNode root;
    auto* mesh = new MeshShapeSceneNode(&root, test::CubeMesh(), {});
    auto* render = new RenderSceneNode(&root, "Hidden", nullptr, mesh);
    render->visible = false;
    RecordingCalls calls;
    RenderContext frame(Identity(), ModeDraw, &calls);
    root.Traverse(frame);
    // A direct call checks that RenderDeferred itself honours visible, not only the queuing.
    render->RenderDeferred(frame);
    EXPECT_TRUE(calls.log.empty());
    render->visible = true;
    root.Traverse(frame);
    EXPECT_EQ(calls.names, (std::vector<std::uint32_t>{render->PickName()}));
    EXPECT_NE(render->PickName(), 0u);
}

// Loading the identity first logs nothing. The mirror logs "cull front", the repeated mirror logs
// nothing, and returning to the identity logs "cull back". Every load still records its matrix,
// and the GL state ends where it began.
TEST(SceneNode, LoadModelMatrixSwitchesTheCullFaceOnlyOnChange) {
    RecordingCalls calls;
    RenderContext context(Identity(), ModeDraw, &calls);
    Matrix34 mirror;
    mirror.xAxis = {-1, 0, 0};
    context.LoadModelMatrix(Identity());
    context.LoadModelMatrix(mirror);
    context.LoadModelMatrix(mirror);
    context.LoadModelMatrix(Identity());
    EXPECT_EQ(calls.log, (std::vector<std::string>{"cull front", "cull back"}));
    EXPECT_EQ(calls.matrices.size(), 4u);
    // Element 0 of the column-major GL matrix is xAxis.x, the mirror's -1.
    EXPECT_EQ(calls.matrices[1][0], -1.0f);
    EXPECT_EQ(context.glState, kInitialGlState);
}

TEST(SceneNode, CollectionTraversesMembersAroundItsChildren) {
    // Member order within one traversal: Enter, then Enter/Draw/Leave, then Leave.
    struct Probe : ISceneNode {
        Probe(std::vector<std::string>& log, std::string name)
            : ISceneNode(nullptr), log_(log), name_(std::move(name)) {}
        void Enter(RenderContext&) override { log_.push_back(name_ + " enter"); }
        void Draw(RenderContext&) override { log_.push_back(name_ + " draw"); }
        void Leave(RenderContext&) override { log_.push_back(name_ + " leave"); }
        std::vector<std::string>& log_;
        std::string name_;
    };
    std::vector<std::string> log;
    RootSceneNode root;
    // The member is made without a parent. AddMember hangs it from the collection's parent and
    // does not add it to the collection's children, as checked below.
    auto* collection = new CollectionSceneNode(&root);
    collection->AddMember(std::make_unique<Probe>(log, "m"));
    EXPECT_EQ(collection->GetChildCount(), 0u);
    EXPECT_EQ(collection->Members()[0]->GetParent(), &root) << "members hang from the collection's parent";
    RenderContext frame(Identity(), ModeDraw);
    collection->Traverse(frame);
    // The member is entered twice and left twice, with one draw between.
    EXPECT_EQ(log, (std::vector<std::string>{"m enter", "m enter", "m draw", "m leave", "m leave"}));
}

} // namespace
} // namespace torsanel
