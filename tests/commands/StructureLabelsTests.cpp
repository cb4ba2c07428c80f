// Labels: which structures get one and where their dots are pinned, the label set as an undo value,
// and when a label shows.
#include "support/CommandFixture.h"

#include "commands/StructureLabels.h"
#include "scene/ConstantTransformSceneNode.h"
#include "scene/NonRenderSceneNode.h"
#include "scene/RenderContext.h"

#include <gtest/gtest.h>

#include <cmath>

namespace torsanel {
namespace {

using test::CommandFixture;
using test::Targets;

TEST(StructureLabels, LabelPinsEachTargetOnceAtItsCentreOrTheClickedPoint) {
    CommandFixture f;
    RenderContext query(Identity(), ModeDraw);
    StructureLabels labels;
    const Vec3 clicked{0.25f, 0.5f, 1.0f};
    // The fixture's cubes have no vertices: the centre is the box's. Empty reaches nothing.
    AddLabels(labels, Targets(f, {"Heart", "Liver", "Empty"}), query, f.Entry("Heart"), clicked);
    ASSERT_EQ(labels.Labels().size(), 2u);
    EXPECT_EQ(labels.Labels()[0], (StructureLabel{f.Entry("Heart"), clicked}));
    // Liver spans Liver (x 20 to 21) and Gall (x 30 to 31).
    EXPECT_EQ(labels.Labels()[1], (StructureLabel{f.Entry("Liver"), Vec3{25.5f, 0.5f, 0.5f}}));

    // Labelled again: the same label, its dot moved; a click on a structure that is no target counts
    // for nothing.
    const StructureLabels before = labels;
    AddLabels(labels, Targets(f, {"Heart", "Gall bladder"}), query, f.Entry("Liver"), clicked);
    ASSERT_EQ(labels.Labels().size(), 3u);
    EXPECT_EQ(labels.Labels()[0].anchor, (Vec3{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(labels.Labels()[2], (StructureLabel{f.Entry("Gall bladder"), Vec3{30.5f, 0.5f, 0.5f}}));

    // A copy is the undo step's snapshot.
    EXPECT_NE(labels, before);
    labels = before;
    EXPECT_EQ(labels.Labels().size(), 2u);
    labels.Remove(f.Entry("Heart"));
    EXPECT_FALSE(labels.Contains(f.Entry("Heart")));
    EXPECT_TRUE(labels.Contains(f.Entry("Liver")));
    labels.Clear();
    EXPECT_TRUE(labels.Empty());
}

TEST(StructureLabels, ALabelShowsWhileItsStructureHasAShownPart) {
    CommandFixture f;
    EXPECT_TRUE(IsLabelShown(*f.Entry("Liver")));
    f["Liver"].visible = false;
    EXPECT_TRUE(IsLabelShown(*f.Entry("Liver"))) << "Gall is still shown";
    f["Gall"].visible = false;
    EXPECT_FALSE(IsLabelShown(*f.Entry("Liver")));
    EXPECT_FALSE(IsLabelShown(*f.Entry("Empty")));
    // See-through is shown.
    f["Heart"].seeThrough = true;
    EXPECT_TRUE(IsLabelShown(*f.Entry("Heart")));
    EXPECT_TRUE(IsLabelShown(*f.chest));
}

// A ring of radius 10 around the z axis, moved to x = 100 by its parent: a hollow structure whose box
// centre lies in the empty middle.
struct RingBody {
    RingBody() {
        auto* definitions = new NonRenderSceneNode(&scene);
        MeshData ring;
        constexpr int kSteps = 24;
        for (int i = 0; i < kSteps; ++i) {
            const float a = static_cast<float>(i) * 6.2831853f / kSteps;
            ring.positions.push_back({10.0f * std::cos(a), 10.0f * std::sin(a), -1.0f});
            ring.positions.push_back({10.0f * std::cos(a), 10.0f * std::sin(a), 1.0f});
        }
        for (int i = 0; i < kSteps; ++i) {
            const auto a = static_cast<std::uint16_t>(2 * i);
            const auto b = static_cast<std::uint16_t>(2 * ((i + 1) % kSteps));
            ring.triangles.push_back({a, b, static_cast<std::uint16_t>(a + 1)});
            ring.triangles.push_back(
                {b, static_cast<std::uint16_t>(b + 1), static_cast<std::uint16_t>(a + 1)});
        }
        auto* mesh = new MeshShapeSceneNode(definitions, ring, BoundingBox{{-10, -10, -1}, {10, 10, 1}});
        Matrix34 shift = Identity();
        shift.translation = {100, 0, 0};
        auto* place = new ConstantTransformSceneNode(&scene, shift);
        ringNode = new RenderSceneNode(place, "Ring", nullptr, mesh);
        Matrix34 far = Identity();
        far.translation = {100, 0, 50};
        auto* farPlace = new ConstantTransformSceneNode(&scene, far);
        capNode = new RenderSceneNode(farPlace, "Cap", nullptr, mesh);
        entry.sceneNodes = {ringNode};
        both.sceneNodes = {ringNode, capNode};
    }
    RootSceneNode scene;
    RenderSceneNode* ringNode = nullptr;
    RenderSceneNode* capNode = nullptr;
    SceneSelectionNode entry{"Ring"};
    SceneSelectionNode both{"Ring and cap"};
};

TEST(StructureLabels, TheCentreOfAHollowStructureIsOnItNotInItsMiddle) {
    RingBody body;
    RenderContext query(Identity(), ModeDraw);
    const std::optional<Vec3> anchor = LabelAnchor(body.entry, query);
    ASSERT_TRUE(anchor.has_value());
    // On the ring (its flat sides lie a little inside the circle through its corners), in model
    // coordinates (moved with the ring), at the height of the box's centre, toward the front.
    const float radius = std::hypot(anchor->x - 100.0f, anchor->y);
    EXPECT_GT(radius, 10.0f * std::cos(3.14159265f / 24.0f) - 1e-3f);
    EXPECT_LE(radius, 10.0f + 1e-3f);
    EXPECT_NEAR(anchor->z, 0.0f, 1e-5f);
    EXPECT_LT(anchor->y, -9.0f);

    // Of two parts, the shown one: with the ring hidden the dot goes to the cap, 50 above.
    body.ringNode->visible = false;
    const std::optional<Vec3> onCap = LabelAnchor(body.both, query);
    ASSERT_TRUE(onCap.has_value());
    EXPECT_NEAR(onCap->z, 50.0f, 1.0f + 1e-4f);
    // Nothing shown at all: any part still gives the label a place, for when it is shown again.
    body.capNode->visible = false;
    EXPECT_TRUE(LabelAnchor(body.both, query).has_value());
}

} // namespace
} // namespace torsanel
