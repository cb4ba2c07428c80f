/*
 * Tests the selection tree over render nodes. They cover the On, Off, Mixed and Empty summaries of
 * visible and highlight flags, and the generation number that decides when a node answers from its
 * remembered state instead of asking again. They also cover the Hide, HideOthers, ShowAll and
 * HideAll commands, bounding boxes, CollectEntries and the per-kind accessors. Entries are made
 * through the root and placed in folders by the Entry helper. Table-driven cases run in one loop,
 * with SCOPED_TRACE naming the failing case.
 */
#include "SelectionFixtures.h"

#include "scene/RenderContext.h"
#include "selection/RootSelectionNode.h"
#include "selection/SceneSelectionNode.h"
#include "selection/VisibilityCommands.h"

#include <gtest/gtest.h>

#include <functional>

namespace torsanel {
namespace {

using test::TestModel;

// With a null folder the entry still comes from root.AddEntry but lies in no folder; the command
// tests call such entries unplaced.
SceneSelectionNode* Entry(RootSelectionNode& root, GroupSelectionNode* folder, const std::string& name,
                          std::vector<RenderSceneNode*> nodes) {
    SceneSelectionNode* entry = root.AddEntry(name);
    entry->sceneNodes = std::move(nodes);
    if (folder)
        folder->children.push_back(entry);
    return entry;
}

// Each inner vector is one entry and each bool one render node bound to it, so an empty inner
// vector is an entry bound to nothing.
struct StateCase {
    const char* what;
    std::vector<std::vector<bool>> children; // one entry per item, bound to nodes with these flags
    NodeState expected;
};

const StateCase kStateCases[] = {
    {"a folder without children", {}, NodeState::Empty},
    {"only entries without nodes", {{}, {}}, NodeState::Empty},
    {"one set and one empty", {{true}, {}}, NodeState::On},
    {"one clear and one empty", {{false}, {}}, NodeState::Off},
    {"set and clear in one entry", {{true, false}}, NodeState::Mixed},
    {"set and clear in two entries", {{true}, {false}}, NodeState::Mixed},
    {"all clear", {{false}, {false, false}}, NodeState::Off},
};

TEST(SelectionNode, StatesSummariseTheFlagsReached) {
    for (const StateCase& c : kStateCases) {
        SCOPED_TRACE(c.what);
        RootSceneNode scene;
        RootSelectionNode root;
        GroupSelectionNode* folder = root.AddFolder(root, "Folder");
        // Starts at Empty so that or-ing the entries' states builds the same summary the folder
        // should give: one On with Empties stays On, while On with Off gives Mixed.
        NodeState entriesState = NodeState::Empty;
        for (const auto& flags : c.children) {
            std::vector<RenderSceneNode*> nodes;
            for (bool flag : flags) {
                auto* node = new RenderSceneNode(&scene, "n", nullptr, nullptr);
                // The two flags are independent: each query reads only its own.
                node->visible = flag;
                node->SetHighlighted(!flag);
                nodes.push_back(node);
            }
            // Each entry is new, so generation 1 makes it compute from its nodes; the folder asked
            // next with the same generation then reads these children.
            entriesState |= Entry(root, folder, "e", nodes)->GetVisibilityState(1);
        }
        EXPECT_EQ(entriesState, c.expected);
        EXPECT_EQ(folder->GetVisibilityState(1), c.expected);
        // The highlight bits are the negation, so On and Off swap.
        const auto swapped = static_cast<NodeState>((static_cast<int>(c.expected) & 1) << 1 |
                                                    (static_cast<int>(c.expected) & 2) >> 1);
        EXPECT_EQ(folder->GetHighlightState(1), swapped);
    }
}

TEST(SelectionNode, TheSameGenerationAnswersTheRememberedState) {
    TestModel model;
    RootSelectionNode root;
    GroupSelectionNode* outer = root.AddFolder(root, "Organs");
    GroupSelectionNode* inner = root.AddFolder(*outer, "Chest");
    SceneSelectionNode* heart = Entry(root, inner, "Heart", {&model["Heart"]});

    // This first query at generation 1 has root, Organs, Chest and Heart each remember On for
    // visibility and Off for highlight.
    EXPECT_EQ(root.GetVisibilityState(1), NodeState::On);
    EXPECT_EQ(root.GetHighlightState(1), NodeState::Off);
    model["Heart"].visible = false;
    model["Heart"].SetHighlighted(true);
    // The flags have changed, but every node asked again with generation 1 still gives the old
    // answer.
    for (ISelectionNode* node : std::initializer_list<ISelectionNode*>{&root, outer, inner, heart}) {
        EXPECT_EQ(node->GetVisibilityState(1), NodeState::On);
        EXPECT_EQ(node->GetHighlightState(1), NodeState::Off);
    }
    // A folder asked first with a new generation computes through children that still hold the old one.
    EXPECT_EQ(root.GetVisibilityState(2), NodeState::Off);
    EXPECT_EQ(heart->GetVisibilityState(2), NodeState::Off);
    EXPECT_EQ(root.GetHighlightState(2), NodeState::On);

    // A folder answers from its memo without asking its children again.
    GroupSelectionNode* folder = root.AddFolder(root, "Later");
    // At generation 3 the empty folder remembers Empty, so the entry added just after is only seen
    // once generation 4 is asked: Heart is hidden (Off) and highlighted (On).
    EXPECT_EQ(folder->GetVisibilityState(3), NodeState::Empty);
    EXPECT_EQ(folder->GetHighlightState(3), NodeState::Empty);
    Entry(root, folder, "Cor", {&model["Heart"]});
    EXPECT_EQ(folder->GetVisibilityState(3), NodeState::Empty);
    EXPECT_EQ(folder->GetHighlightState(3), NodeState::Empty);
    EXPECT_EQ(folder->GetVisibilityState(4), NodeState::Off);
    EXPECT_EQ(folder->GetHighlightState(4), NodeState::On);
}

TEST(SelectionNode, HighlightingChangesOnlyBitZero) {
    TestModel model;
    RootSelectionNode root;
    SceneSelectionNode* heart = Entry(root, &root, "Heart", {&model["Heart"]});
    // 6 has bit 0 clear; highlighting sets only that bit (7) and clearing restores 6, while the
    // separate visible field stays true.
    model["Heart"].flags = 6;
    heart->SetHighlighted(true);
    EXPECT_EQ(model["Heart"].flags, 7u);
    heart->SetHighlighted(false);
    EXPECT_EQ(model["Heart"].flags, 6u);
    EXPECT_TRUE(model["Heart"].visible);
}

TEST(SelectionNode, EntriesSharingANodeSeeEachOthersChanges) {
    TestModel model;
    RootSelectionNode root;
    SceneSelectionNode* heart = Entry(root, &root, "Heart", {&model["Heart"]});
    SceneSelectionNode* chest = Entry(root, &root, "Chest", {&model["Heart"], &model["Lung"]});
    SceneSelectionNode* alias = Entry(root, &root, "Cor", {&model["Heart"]});
    // All three entries share the Heart node: Cor reads Off, Chest has a hidden Heart beside a
    // visible Lung and reads Mixed, and so does the root above them.
    Hide(*heart);
    EXPECT_EQ(alias->GetVisibilityState(1), NodeState::Off);
    EXPECT_EQ(chest->GetVisibilityState(1), NodeState::Mixed);
    EXPECT_EQ(root.GetVisibilityState(1), NodeState::Mixed);
}

// Organs { Heart, Chest { Lung, Liver } }, Abdomen { Spleen, Liver }; Gall is never placed; Bone is
// bound to nothing; Skin cannot be named.
struct CommandTree {
    // Liver stands in both Chest and Abdomen; Gall is made with no folder; the "Nothing" entry
    // under Abdomen is bound to no node.
    explicit CommandTree(TestModel& model) {
        GroupSelectionNode* organs = root.AddFolder(root, "Organs");
        heart = Entry(root, organs, "Heart", {&model["Heart"]});
        chest = root.AddFolder(*organs, "Chest");
        Entry(root, chest, "Lung", {&model["Lung"]});
        liver = Entry(root, chest, "Liver", {&model["Liver"]});
        abdomen = root.AddFolder(root, "Abdomen");
        Entry(root, abdomen, "Spleen", {&model["Spleen"]});
        abdomen->children.push_back(liver);
        gall = Entry(root, nullptr, "Gall", {&model["Gall"]});
        Entry(root, abdomen, "Nothing", {});
    }
    RootSelectionNode root;
    SceneSelectionNode* heart = nullptr;
    SceneSelectionNode* liver = nullptr;
    SceneSelectionNode* gall = nullptr;
    GroupSelectionNode* chest = nullptr;
    GroupSelectionNode* abdomen = nullptr;
};

// startVisible is applied to every model node first; visible lists the names expected to stay
// visible after the command.
struct CommandCase {
    const char* what;
    bool startVisible;
    std::function<void(CommandTree&)> command;
    std::vector<std::string> visible;
};

// For example, HideOthers on Abdomen keeps Spleen and Liver and hides the placed Heart and Lung,
// while Gall (unplaced), Bone and Skin (in no entry) keep their start state.
const CommandCase kCommandCases[] = {
    {"Hide on an entry",
     true,
     [](CommandTree& t) { Hide(*t.heart); },
     {"Bone", "Gall", "Liver", "Lung", "Skin", "Spleen"}},
    {"Hide on a folder",
     true,
     [](CommandTree& t) { Hide(*t.chest); },
     {"Bone", "Gall", "Heart", "Skin", "Spleen"}},
    {"Hide on an entry standing in two folders",
     true,
     [](CommandTree& t) { Hide(*t.liver); },
     {"Bone", "Gall", "Heart", "Lung", "Skin", "Spleen"}},
    {"Hide Others on a folder shows all below it",
     false,
     [](CommandTree& t) { HideOthers(t.root, *t.chest); },
     {"Liver", "Lung"}},
    {"Hide Others on a folder leaves unplaced and unbound nodes",
     true,
     [](CommandTree& t) { HideOthers(t.root, *t.abdomen); },
     {"Bone", "Gall", "Liver", "Skin", "Spleen"}},
    {"Hide Others on an unplaced entry",
     true,
     [](CommandTree& t) { HideOthers(t.root, *t.gall); },
     {"Bone", "Gall", "Skin"}},
    {"Show All reaches only placed entries",
     false,
     [](CommandTree& t) { ShowAll(t.root); },
     {"Heart", "Liver", "Lung", "Spleen"}},
    {"Hide All reaches only placed entries",
     true,
     [](CommandTree& t) { HideAll(t.root); },
     {"Bone", "Gall", "Skin"}},
};

TEST(SelectionNode, VisibilityCommands) {
    for (const CommandCase& c : kCommandCases) {
        SCOPED_TRACE(c.what);
        TestModel model;
        // Each case builds a fresh model and tree, so one command's changes cannot reach the next
        // case.
        CommandTree tree(model);
        // This covers Bone and Skin too, which no entry reaches, so their start value should come
        // out unchanged.
        for (const auto& item : model.nodes)
            item.second->visible = c.startVisible;
        c.command(tree);
        EXPECT_EQ(model.Visible(), c.visible);
    }
}

TEST(SelectionNode, HideOthersOnAFolderLeavesItsNeighboursMixed) {
    TestModel model;
    CommandTree tree(model);
    HideOthers(tree.root, *tree.chest);
    // Chest reads On because HideOthers shows Lung and Liver below it.
    EXPECT_EQ(tree.chest->GetVisibilityState(1), NodeState::On);
    // Liver stands in the abdomen too, beside the hidden spleen.
    EXPECT_EQ(tree.abdomen->GetVisibilityState(1), NodeState::Mixed);
    EXPECT_EQ(tree.heart->GetVisibilityState(1), NodeState::Off);
    // Gall stays On because an unplaced entry is outside what HideOthers hides.
    EXPECT_EQ(tree.gall->GetVisibilityState(1), NodeState::On);
}

TEST(SelectionNode, BoundingBoxesAreInModelCoordinates) {
    TestModel model;
    RootSelectionNode root;
    GroupSelectionNode* folder = root.AddFolder(root, "Folder");
    SceneSelectionNode* both = Entry(root, nullptr, "Both", {&model["Heart"], &model["Gall"]});
    SceneSelectionNode* shapeless = Entry(root, folder, "Bone", {&model["Bone"]});
    SceneSelectionNode* none = Entry(root, folder, "None", {});
    Entry(root, folder, "Liver", {&model["Liver"]});

    const auto box = [](ISelectionNode* node) {
        // An identity start transform gives boxes in model coordinates, with only the scene's own
        // transforms applied.
        RenderContext context(Identity(), ModeDraw);
        return node->GetBoundingBox(context);
    };
    // Gall lies below the shifted Liver, so the transform of its ancestors applies to it.
    const BoundingBox b = box(both);
    // The box is the union of both nodes' boxes, 0 to 11 on x; Bone and the unbound entry give
    // empty boxes.
    EXPECT_EQ(b.min, (Vec3{0, 0, 0}));
    EXPECT_EQ(b.max, (Vec3{11, 1, 1}));
    EXPECT_TRUE(IsEmpty(box(shapeless)));
    EXPECT_TRUE(IsEmpty(box(none)));
    // The folder's box comes from Liver alone, since its other two children add only empty boxes.
    const BoundingBox f = box(folder);
    EXPECT_EQ(f.min, (Vec3{10, 0, 0}));
    EXPECT_EQ(f.max, (Vec3{11, 1, 1}));
    // A folder with no children also gives an empty box.
    EXPECT_TRUE(IsEmpty(box(root.AddFolder(root, "Empty"))));
}

TEST(SelectionNode, CollectEntriesFindsPlacedEntriesDepthFirst) {
    TestModel model;
    RootSelectionNode root;
    GroupSelectionNode* organs = root.AddFolder(root, "Organs");
    SceneSelectionNode* heart = Entry(root, organs, "Heart", {&model["Heart"]});
    GroupSelectionNode* chest = root.AddFolder(*organs, "Chest");
    SceneSelectionNode* twice = Entry(root, chest, "Twice", {&model["Heart"], &model["Heart"]});
    chest->children.push_back(heart);
    SceneSelectionNode* lung = Entry(root, &root, "Lung", {&model["Lung"], &model["Heart"]});
    Entry(root, nullptr, "Unplaced", {&model["Heart"]});
    Entry(root, &root, "Empty", {});

    std::vector<SceneSelectionNode*> found;
    root.CollectEntries(found, &model["Heart"]);
    // Depth first from the root: Heart under Organs, then Twice under Chest (once, although it
    // lists Heart twice), Heart again as Chest's second child, then Lung; the unplaced entry is
    // never visited.
    EXPECT_EQ(found, (std::vector<SceneSelectionNode*>{heart, twice, heart, lung}));
    found.clear();
    root.CollectEntries(found, &model["Bone"]);
    EXPECT_TRUE(found.empty());
    // found is still empty from the Bone query; a null node matches nothing, not even the entry
    // bound to no nodes.
    root.CollectEntries(found, nullptr);
    EXPECT_TRUE(found.empty());
}

TEST(SelectionNode, PerKindAnswers) {
    RootSelectionNode root;
    GroupSelectionNode* folder = root.AddFolder(root, "Organs");
    SceneSelectionNode* entry = Entry(root, folder, "Heart", {});
    entry->infoPage = "heart.html";

    EXPECT_EQ(root.GetChildCount(), 1u);
    EXPECT_EQ(root.GetChild(0), folder);
    // An index past the end gives nullptr instead of failing.
    EXPECT_EQ(root.GetChild(1), nullptr);
    EXPECT_FALSE(folder->HasInfoPage());
    EXPECT_EQ(folder->GetInfoPage(), "");
    EXPECT_EQ(entry->GetChildCount(), 0u);
    EXPECT_EQ(entry->GetChild(0), nullptr);
    EXPECT_TRUE(entry->HasInfoPage());
    EXPECT_EQ(entry->GetInfoPage(), "heart.html");
    EXPECT_EQ(entry->GetName(), "Heart");
    EXPECT_STREQ(NodeStateName(NodeState::Mixed), "Mixed");
}

} // namespace
} // namespace torsanel
