// What the writer writes, the node list reader must read back unchanged and without a message.
#include "ModelTestSupport.h"

#include "MeshSplitter.h"
#include "NodeListWriter.h"

#include "scene/MeshShapeSceneNode.h"
#include "scene/RGBBitmapMaterialSceneNode.h"
#include "scene/RootSceneNode.h"
#include "selection/NodeListReader.h"

#include <gtest/gtest.h>

#include <sstream>

namespace torsanel::test {
namespace {

// Each entry gives a name, its folders, the render node names it binds, an info page and whether
// it starts hidden; the last entry has an empty name and folder ".".
TEST(NodeListWriter, WritesWhatTheReaderReadsBack) {
    // Names the format holds, awkward as they are: inner quotes, trailing spaces, dots in entry names.
    const std::vector<NodeListEntry> entries{
        {"Heart", {"Organs.Circulatory system"}, {"Heart"}, "Pages/heart.html", false},
        {"Say \"ah\" ", {"Organs", "Favourites"}, {"Tongue ", "Uvula"}, "", true},
        {"C3 vertebra, no. 3", {}, {"C3.mesh"}, "Pages/c3.html", false},
        {"", {"."}, {}, "", false},
    };
    NodeListWriter writer;
    std::string error;
    for (const NodeListEntry& e : entries)
        ASSERT_TRUE(writer.Add(e, error)) << error;

    RootSceneNode scene;
    auto* mesh =
        new MeshShapeSceneNode(&scene, MeshSplitter().Split(CubeMesh(1))[0].data, {{-1, -1, -1}, {1, 1, 1}});
    auto* material = new RGBBitmapMaterialSceneNode(&scene, {1, 2, 3}, 1, 1, {1, 2, 3});
    // One render node for each name the entries bind, including "Tongue " with its trailing space,
    // so every binding can resolve exactly.
    for (const char* name : {"Heart", "Tongue ", "Uvula", "C3.mesh"})
        new RenderSceneNode(&scene, name, material, mesh);
    std::istringstream text(writer.Text());
    RecordingSink sink;
    TempDir dir;
    // Reads the writer's text back against this scene, with the log in a temporary folder.
    const auto tree = ReadNodeListSpecification(scene, text, dir.File("log.txt"), sink);
    // front() is streamed only when the check fails, so a message exists then.
    EXPECT_TRUE(sink.messages.empty()) << sink.messages.front();
    ASSERT_EQ(tree->entries.size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(tree->entries[i]->GetName(), entries[i].name);
        EXPECT_EQ(tree->entries[i]->infoPage, entries[i].page);
        std::vector<std::string> bound;
        // Bound nodes must come back in the listed order, each visible unless its entry is hidden.
        for (RenderSceneNode* node : tree->entries[i]->sceneNodes) {
            bound.push_back(node->Name());
            EXPECT_EQ(node->visible, !entries[i].hidden) << node->Name();
        }
        EXPECT_EQ(bound, entries[i].nodes);
    }
    // "Heart" puts "Circulatory system" into Organs, which lists that folder before the entry "Say
    // \"ah\" "; the same entry also appears in Favourites.
    EXPECT_EQ(ChildNames(*FolderAt(*tree, "Organs")),
              (std::vector<std::string>{"Circulatory system", "Say \"ah\" "}));
    EXPECT_EQ(ChildNames(*FolderAt(*tree, "Favourites")), (std::vector<std::string>{"Say \"ah\" "}));
}

struct BadEntry {
    const char* what;
    NodeListEntry entry;
    const char* reason;
};

class RefusedEntry : public ::testing::TestWithParam<BadEntry> {};

// A refused entry must report an error containing its reason and leave the written text exactly as
// before.
TEST_P(RefusedEntry, IsRefusedWithItsReasonAndWritesNothing) {
    NodeListWriter writer;
    const std::string before = writer.Text();
    std::string error;
    EXPECT_FALSE(writer.Add(GetParam().entry, error));
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
    EXPECT_EQ(writer.Text(), before);
}

// The long cases use 510 characters, one more than the 509 that is accepted.
INSTANTIATE_TEST_SUITE_P(
    Lines, RefusedEntry,
    ::testing::Values(
        BadEntry{"line_break_in_name", {"Left\nlung", {}, {}, "", false}, "line break"},
        BadEntry{"carriage_return_in_name", {"Lung\r", {}, {}, "", false}, "line break"},
        BadEntry{"name_too_long", {std::string(510, 'x'), {}, {}, "", false}, "longer than 509"},
        BadEntry{"folder_too_long", {"x", {std::string(510, 'f')}, {}, "", false}, "longer than 509"},
        BadEntry{"node_with_leading_space", {"x", {}, {" Heart"}, "", false}, "begins with a space"},
        BadEntry{"page_with_line_break", {"x", {}, {}, "a\nb.html", false}, "line break"}),
    [](const auto& test) { return std::string(test.param.what); });

TEST(NodeListWriter, TakesTheLongestLineTheReaderTakes) {
    NodeListWriter writer;
    std::string error;
    // Exactly 509 characters must still be accepted: the boundary just below the refused cases.
    EXPECT_TRUE(writer.Add({std::string(509, 'x'), {}, {}, "", false}, error)) << error;
}

} // namespace
} // namespace torsanel::test
