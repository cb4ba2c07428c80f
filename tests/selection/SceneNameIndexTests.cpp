#include "SelectionFixtures.h"

#include "scene/IRenderSceneNode.h"
#include "scene/NonRenderSceneNode.h"
#include "selection/SceneNameIndex.h"

#include <gtest/gtest.h>

namespace torsanel {
namespace {

// Answers the render kind without being a render node, as the section marker does.
class MarkerNode : public IRenderSceneNode {
  public:
    MarkerNode(ISceneNode* parent, std::string text) : IRenderSceneNode(parent), text_(std::move(text)) {}
    std::string Describe() const override { return text_; }

  private:
    std::string text_;
};

TEST(SceneNameIndex, NamesRunInUnsignedByteOrder) {
    RootSceneNode scene;
    for (const char* name : {"b", "a", "ab", "\xC3\xA9", "B", "", "a b"})
        new RenderSceneNode(&scene, name, nullptr, nullptr);
    std::vector<std::string> names;
    for (const auto& item : SceneNameIndex(scene).Ordered())
        names.emplace_back(item.first);
    EXPECT_EQ(names, (std::vector<std::string>{"", "B", "a", "a b", "ab", "b", "\xC3\xA9"}));
}

TEST(SceneNameIndex, WhatTheWalkReaches) {
    RootSceneNode scene;
    auto* first = new RenderSceneNode(&scene, "Heart", nullptr, nullptr);
    auto* definitions = new NonRenderSceneNode(&scene);
    auto* defined = new RenderSceneNode(definitions, "Skin", nullptr, nullptr);
    new RenderSceneNode(defined, "Below skin", nullptr, nullptr);
    auto* last = new RenderSceneNode(first, "Heart", nullptr, nullptr);
    auto* child = new RenderSceneNode(first, "Valve", nullptr, nullptr);
    new MarkerNode(&scene, "Heart");
    new MarkerNode(&scene, "Marker");

    const SceneNameIndex index(scene);
    struct {
        const char* name;
        RenderSceneNode* found;
    } const cases[] = {
        {"Heart", last},   // the later of two nodes of one name, not the marker after it
        {"Valve", child},  // below a render node
        {"Skin", nullptr}, // among definitions
        {"Below skin", nullptr}, {"Marker", nullptr}, // no render node
        {"Hear", nullptr},                            // a prefix is another name
        {"Heart ", nullptr},     {"heart", nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(index.Find(c.name), c.found) << c.name;
    EXPECT_EQ(index.size(), 2u);
}

} // namespace
} // namespace torsanel
