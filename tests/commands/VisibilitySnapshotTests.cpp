/*
 * Tests RenderNodeList, which walks a scene from its root to every render node, and
 * VisibilitySnapshot, which records each listed node's visible flag. Snapshots can be compared,
 * can give the nodes whose flag differs, and can write their flags back. A snapshot is tied to the
 * list it came from: captures of two lists over the same scene never compare equal.
 */
#include "commands/RenderNodeList.h"
#include "commands/VisibilitySnapshot.h"
#include "scene/CollectionSceneNode.h"
#include "scene/MeshShapeSceneNode.h"
#include "scene/RenderSceneNode.h"
#include "support/TestModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace torsanel {
namespace {

TEST(VisibilitySnapshot, EveryRenderNodeOnceWithWhatChanged) {
    test::TestModel model;
    // A collection member is drawn but is no child: the walk must still find it.
    auto* collection = new CollectionSceneNode(&model.root);
    auto member = std::make_unique<RenderSceneNode>(nullptr, "Member", nullptr, model.cube);
    RenderSceneNode* memberNode = member.get();
    collection->AddMember(std::move(member));
    const RenderNodeList list(model.root);
    // Heart, Lung, Liver, Gall, Spleen, Bone, the unnamed Skin in the definitions, and the member.
    EXPECT_EQ(list.size(), model.nodes.size() + 1);

    const VisibilitySnapshot before = VisibilitySnapshot::Capture(list);
    // Two captures of an unchanged list compare equal, and a snapshot shows no change against
    // itself.
    EXPECT_EQ(before, VisibilitySnapshot::Capture(list));
    EXPECT_TRUE(before.ChangedNodes(before).empty());
    model["Skin"].visible = false;
    memberNode->visible = false;
    model["Heart"].visible = false;
    const VisibilitySnapshot after = VisibilitySnapshot::Capture(list);
    EXPECT_NE(before, after);
    // Only the three flags flipped above differ; the order of the result is not relied on, so both
    // sides are sorted.
    std::vector<RenderSceneNode*> changed = after.ChangedNodes(before);
    std::sort(changed.begin(), changed.end());
    std::vector<RenderSceneNode*> expected = {&model["Skin"], memberNode, &model["Heart"]};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(changed, expected);

    before.Restore();
    EXPECT_TRUE(model["Skin"].visible && memberNode->visible && model["Heart"].visible);
    // Restore writes the captured flags back, so restoring either snapshot switches between the
    // two states.
    after.Restore();
    EXPECT_FALSE(model["Skin"].visible || memberNode->visible || model["Heart"].visible);
}

TEST(VisibilitySnapshot, SnapshotsOfOtherListsNeverMatch) {
    test::TestModel model;
    const RenderNodeList first(model.root);
    const RenderNodeList second(model.root);
    const VisibilitySnapshot a = VisibilitySnapshot::Capture(first);
    const VisibilitySnapshot b = VisibilitySnapshot::Capture(second);
    EXPECT_NE(a, b);
    // Against a snapshot of another list, every node of the first list counts as changed.
    EXPECT_EQ(a.ChangedNodes(b).size(), first.size());
    // An empty snapshot restores nothing.
    model["Heart"].visible = false;
    VisibilitySnapshot().Restore();
    EXPECT_FALSE(model["Heart"].visible);
    EXPECT_EQ(VisibilitySnapshot(), VisibilitySnapshot());
    EXPECT_NE(VisibilitySnapshot(), a);
}

} // namespace
} // namespace torsanel
