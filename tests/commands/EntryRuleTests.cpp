#include "support/CommandFixture.h"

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

// Wholes whose only meshes are those of one part, placed as the BodyParts3D conversion places them: a
// whole with parts in a folder of its own name beside them, and each structure once more under "body
// systems"; and the same in other orders and places.
TEST(EntryRule, OfEntriesWithExactlyTheSameMeshesThePartIsNamed) {
    RootSceneNode scene;
    std::map<std::string, RenderSceneNode*> mesh;
    for (const char* name : {"P", "Q", "R", "S"})
        mesh[name] = new RenderSceneNode(&scene, name, nullptr, nullptr);
    RootSelectionNode root;
    const auto entry = [&](const std::vector<GroupSelectionNode*>& folders, const std::string& name,
                           const std::vector<std::string>& meshes) {
        SceneSelectionNode* e = root.AddEntry(name);
        for (const std::string& m : meshes)
            e->sceneNodes.push_back(mesh.at(m));
        for (GroupSelectionNode* folder : folders)
            folder->children.push_back(e);
        return e;
    };
    GroupSelectionNode* body = root.AddFolder(root, "human body");
    GroupSelectionNode* systems = root.AddFolder(root, "body systems");
    GroupSelectionNode* organs = root.AddFolder(*systems, "organs");
    // "genital system" {P} in its own folder beside "prostate" {P}, and once more, deeper, under body
    // systems: inside the folder the whole stands for, the prostate is the part.
    GroupSelectionNode* genital = root.AddFolder(*body, "genital system");
    entry({genital, root.AddFolder(*organs, "genital system")}, "genital system", {"P"});
    SceneSelectionNode* prostate = entry({genital}, "prostate", {"P"});
    // "right pelvic girdle" {Q, R} in its own folder and under body systems; "right hip bone" {R, Q} in
    // another branch, deeper: neither inside the other, the deeper one. The meshes in another order.
    GroupSelectionNode* rightLimb = root.AddFolder(*body, "right lower limb");
    entry({root.AddFolder(*rightLimb, "right pelvic girdle"), root.AddFolder(*systems, "skeleton")},
          "right pelvic girdle", {"Q", "R"});
    GroupSelectionNode* limb = root.AddFolder(*body, "lower limb");
    GroupSelectionNode* skeleton = root.AddFolder(*root.AddFolder(*limb, "pelvic girdle"), "pelvic skeleton");
    SceneSelectionNode* hipBone = entry({skeleton}, "right hip bone", {"R", "Q"});
    // The same meshes at the same depth, neither inside the other: the first in tree order. An entry
    // placed a second time, deeper, counts there.
    SceneSelectionNode* leftS = entry({body}, "left S", {"S"});
    entry({genital}, "S part", {"S"});
    skeleton->children.push_back(leftS);

    struct Case {
        const char* mesh;
        SceneSelectionNode* expected;
    };
    for (const Case& c : {Case{"P", prostate}, Case{"Q", hipBone}, Case{"R", hipBone}, Case{"S", leftS}})
        EXPECT_EQ(FindEntry(root, mesh.at(c.mesh)), c.expected) << c.mesh;

    // Equally many but other meshes, however deep: no more specific than the first in tree order.
    entry({root.AddFolder(*root.AddFolder(*skeleton, "deeper"), "deepest")}, "R and S", {"R", "S"});
    EXPECT_EQ(FindEntry(root, mesh.at("R")), hipBone);
    // Fewer meshes still come first, however shallow: a lone "R" {R} beside the body.
    SceneSelectionNode* lone = entry({&root}, "lone R", {"R"});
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
