// Which structures the section holds and how it is drawn: the filters of the collection, hidden and
// highlighted structures, and the order of the drawing calls.
#include "support/SectionFixtures.h"

#include "scene/IRenderSceneNode.h"
#include "scene/NonRenderSceneNode.h"
#include "section/MeshSectionNode.h"
#include "section/SectionSet.h"

#include <gtest/gtest.h>

namespace torsanel {
namespace {

using test::MakeMesh;
using test::RecordingTarget;
using test::SectionScene;
using test::Transverse;

// A triangle across z = 0 at height offset x.
MeshData Across(float x) {
    return MakeMesh({{x, 0, -1}, {x + 2, 0, 1}, {x, 2, 1}}, {0, 1, 2});
}

// Something of the render kind that is not a structure, like the 3D view's plane marker.
class RenderKindNode : public IRenderSceneNode {
  public:
    explicit RenderKindNode(ISceneNode* parent) : IRenderSceneNode(parent) {}
};

std::vector<std::string> Names(const SectionSet& set) {
    std::vector<std::string> names;
    for (const auto& node : set.Nodes())
        names.push_back(static_cast<const MeshSectionNode&>(*node).RenderNode().Name());
    return names;
}

TEST(SectionSet, CutsStructuresInTraversalOrderAndNothingElse) {
    SectionScene scene;
    scene.Add("First", Across(0));
    // Definitions are drawn only through references: a structure inside them is never cut.
    scene.Add("InDefinitions", Across(0), {1, 1, 1}, scene.definitions);
    auto* other = new NonRenderSceneNode(&scene.root);
    scene.Add("InOtherNonRender", Across(0), {1, 1, 1}, other);
    // The marker kind is skipped with everything under it.
    auto* marker = new RenderKindNode(&scene.root);
    scene.Add("UnderMarker", Across(0), {1, 1, 1}, marker);
    // A structure without a mesh is not cut, but its children are.
    auto* noMesh = new RenderSceneNode(&scene.root, "NoMesh", scene.Material({1, 1, 1}), nullptr);
    scene.Add("UnderNoMesh", Across(3), {1, 1, 1}, noMesh);
    // Misses the plane: no node.
    scene.Add("Above", MakeMesh({{0, 0, 1}, {1, 0, 1}, {0, 1, 2}}, {0, 1, 2}));
    // A structure under a structure.
    auto* parent = scene.Add("Parent", Across(6));
    scene.Add("Child", Across(9), {1, 1, 1}, parent);
    auto* hidden = scene.Add("Hidden", Across(12));
    hidden->visible = false;

    SectionSet set;
    set.Rebuild(&scene.root, Transverse());
    EXPECT_EQ(Names(set), (std::vector<std::string>{"First", "UnderNoMesh", "Parent", "Child", "Hidden"}))
        << "hidden structures keep their cut";
}

TEST(SectionSet, EmptyScenesAndMissedPlanesGiveNothing) {
    SectionSet set;
    set.Rebuild(nullptr, Transverse());
    EXPECT_TRUE(set.Nodes().empty());
    SectionScene scene;
    set.Rebuild(&scene.root, Transverse());
    EXPECT_TRUE(set.Nodes().empty());
    scene.Add("A", Across(0));
    set.Rebuild(&scene.root, Transverse(100.0f));
    EXPECT_TRUE(set.Nodes().empty());
    RecordingTarget target;
    set.DrawAll(target, Transverse());
    EXPECT_TRUE(target.log.empty());
    set.Rebuild(&scene.root, Transverse());
    EXPECT_EQ(set.Nodes().size(), 1u);
    set.ClearNodes();
    EXPECT_TRUE(set.Nodes().empty());
}

TEST(SectionSet, DrawsVisibleStructuresWithTheirColourOrTheHighlight) {
    SectionScene scene;
    auto* a = scene.Add("A", Across(0), {200, 100, 50});
    auto* b = scene.Add("B", Across(10), {1, 2, 3});
    SectionSet set;
    set.Rebuild(&scene.root, Transverse());

    RecordingTarget target;
    set.DrawAll(target, Transverse());
    EXPECT_EQ(target.log,
              (std::vector<std::string>{"colour 200,100,50", "begin A", "colour 1,2,3", "begin B"}));
    // Plane (1, 0) and (0, 1) of A at scale 1 in a 200 x 100 target.
    ASSERT_EQ(target.lines.size(), 2u);
    EXPECT_EQ(target.lines[0].node, a);
    EXPECT_EQ(target.lines[0].a, (PixelPoint{101, 50}));
    EXPECT_EQ(target.lines[0].b, (PixelPoint{100, 49}));

    // Hiding, showing and highlighting need no rebuild.
    a->visible = false;
    b->SetHighlighted(true);
    RecordingTarget second;
    set.DrawAll(second, Transverse());
    EXPECT_EQ(second.log, (std::vector<std::string>{"highlighted 1,2,3", "begin B"}));
    a->visible = true;
    RecordingTarget third;
    set.DrawAll(third, Transverse());
    EXPECT_EQ(third.lines.size(), 2u);
}

TEST(SectionSet, DrawsWithThePlaneItIsGivenSoAPanNeedsNoRebuild) {
    SectionScene scene;
    scene.Add("A", Across(0));
    SectionSet set;
    set.Rebuild(&scene.root, Transverse());
    SectionPlane panned = Transverse();
    panned.origin = {1, -1, 0};
    RecordingTarget target;
    set.DrawAll(target, panned);
    ASSERT_EQ(target.lines.size(), 1u);
    // (1, 0, 0) is at plane (0, 1): one pixel up from the centre.
    EXPECT_EQ(target.lines[0].a, (PixelPoint{100, 49}));
}

TEST(SectionSet, NodesOutliveTheScene) {
    SectionSet set;
    {
        SectionScene scene;
        scene.Add("A", Across(0));
        set.Rebuild(&scene.root, Transverse());
    }
    set.ClearNodes(); // touches no scene node
    SUCCEED();
}

} // namespace
} // namespace torsanel
