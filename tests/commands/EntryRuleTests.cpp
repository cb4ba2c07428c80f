#include "CommandFixture.h"

#include "commands/EntryRule.h"

#include "scene/RenderSceneNode.h"
#include "scene/RootSceneNode.h"
#include "selection/GroupSelectionNode.h"
#include "selection/RootSelectionNode.h"
#include "selection/SceneSelectionNode.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace torsanel {
namespace {

using test::CommandFixture;

struct EntryCase {
    const char* node;
    const char* entry; // null: none
    const char* why;
};

const EntryCase kEntryCases[] = {
    {"Heart", "Heart", "one node beats Thorax's two"},
    {"Lung", "Thorax", "a tie of two nodes: the first in tree order"},
    {"Gall", "Gall bladder", "fewer nodes than Liver, though Liver stands in two folders"},
    {"Liver", "Liver", "one entry met in two folders"},
    {"Spleen", "Airway", "Loose has fewer nodes but is not placed"},
    {"Bone", nullptr, "bound only to an entry that is not placed"},
    {"Skin", nullptr, "bound to no entry"},
};

TEST(EntryRule, TheMostSpecificPlacedEntry) {
    CommandFixture f;
    for (const EntryCase& c : kEntryCases) {
        SCOPED_TRACE(c.why);
        SceneSelectionNode* expected = c.entry ? f.Entry(c.entry) : nullptr;
        EXPECT_EQ(FindEntry(f.root, &f[c.node]), expected) << c.node;
        EXPECT_EQ(EntryNameFor(f.root, &f[c.node]), c.entry ? c.entry : "") << c.node;
    }
    EXPECT_EQ(FindEntry(f.root, nullptr), nullptr);
    EXPECT_EQ(EntryNameFor(f.root, nullptr), "");
    // A node that is not a render node of the tree at all.
    EXPECT_EQ(FindEntry(f.root, &f.scene), nullptr);
}

// A whole whose only meshes are those of one part (the genital system of a model that has only the
// prostate), placed as a converted model places it: the whole in the folder of its own parts, the part
// deeper; and the same in other orders and places.
TEST(EntryRule, OfEntriesWithExactlyTheSameMeshesTheDeepestIsNamed) {
    RootSceneNode scene;
    std::map<std::string, RenderSceneNode*> mesh;
    for (const char* name : {"P", "Q", "R", "S"})
        mesh[name] = new RenderSceneNode(&scene, name, nullptr, nullptr);
    RootSelectionNode root;
    const auto entry = [&](GroupSelectionNode* folder, const std::string& name,
                           const std::vector<std::string>& meshes) {
        SceneSelectionNode* e = root.AddEntry(name);
        for (const std::string& m : meshes)
            e->sceneNodes.push_back(mesh.at(m));
        if (folder)
            folder->children.push_back(e);
        return e;
    };
    // human body / genital system: "genital system" {P}, male genital organ / "prostate" {P}
    GroupSelectionNode* body = root.AddFolder(root, "human body");
    GroupSelectionNode* genital = root.AddFolder(*body, "genital system");
    entry(genital, "genital system", {"P"});
    GroupSelectionNode* male = root.AddFolder(*genital, "male genital organ");
    SceneSelectionNode* prostate = entry(male, "prostate", {"P"});
    // The part first in tree order, the whole after it and shallower; the meshes named in another
    // order: "hip bone" {Q, R} deep, "pelvic girdle" {R, Q} above it.
    GroupSelectionNode* girdle = root.AddFolder(*body, "pelvic girdle");
    GroupSelectionNode* hip = root.AddFolder(*girdle, "hip");
    SceneSelectionNode* hipBone = entry(hip, "hip bone", {"Q", "R"});
    entry(girdle, "pelvic girdle", {"R", "Q"});
    // The same meshes and the same depth: the first in tree order. An entry placed a second time, deeper,
    // counts there: "left S" {S} at depth 1 and again at depth 3 beats "S part" {S} at depth 2.
    SceneSelectionNode* leftS = entry(body, "left S", {"S"});
    entry(genital, "S part", {"S"});
    male->children.push_back(leftS);

    struct Case {
        const char* mesh;
        SceneSelectionNode* expected;
    };
    for (const Case& c : {Case{"P", prostate}, Case{"Q", hipBone}, Case{"R", hipBone}, Case{"S", leftS}})
        EXPECT_EQ(FindEntry(root, mesh.at(c.mesh)), c.expected) << c.mesh;

    // Equally many but other meshes, however deep: no more specific than the first in tree order.
    GroupSelectionNode* deep = root.AddFolder(*root.AddFolder(*hip, "deeper"), "deepest");
    entry(deep, "R and S", {"R", "S"});
    EXPECT_EQ(FindEntry(root, mesh.at("R")), hipBone);
    // Fewer meshes still come first, however shallow: a lone "R" {R} beside the body.
    SceneSelectionNode* lone = entry(&root, "lone R", {"R"});
    EXPECT_EQ(FindEntry(root, mesh.at("R")), lone);
}

TEST(EntryRule, NamesComeBackAsTheBytesTheyAre) {
    CommandFixture f;
    // Not UTF-8: the panes decide how to show it, the rule hands on the bytes.
    const std::string latin1 = "Gall \xe9tage";
    SceneSelectionNode* entry = f.root.AddEntry(latin1);
    entry->sceneNodes = {&f["Skin"]};
    f.abdomen->children.push_back(entry);
    EXPECT_EQ(EntryNameFor(f.root, &f["Skin"]), latin1);
}

} // namespace
} // namespace torsanel
