// The BodyParts3D conversion, on the real data when it is there: every triangle of every OBJ file
// arrives, and every concept is bound to exactly the meshes the tables give it.
#include "ModelTestSupport.h"

#include "BodyParts3DConverter.h"
#include "BodyParts3DTables.h"
#include "ModelInfo.h"

#include "scene/MeshShapeSceneNode.h"
#include "scene/ShaderSceneNode.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace torsanel::test {
namespace {

namespace fs = std::filesystem;

fs::path SharedData() {
    const char* dir = std::getenv("TORSANEL_SHARED_DATA");
    return dir && *dir ? fs::path(dir) : fs::path();
}

// Counts the face lines of an OBJ file, without any OBJ reader: the files hold triangles only.
std::size_t FaceLines(const fs::path& file) {
    std::ifstream in(file);
    std::size_t faces = 0;
    for (std::string line; std::getline(in, line);)
        faces += line.starts_with("f ");
    return faces;
}

class BodyParts3D : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        const fs::path data = SharedData();
        if (data.empty() || !fs::exists(data / "bodyparts3d/obj"))
            return;
        RegisterPlainTypes();
        folder_ = new TempDir;
        std::ostringstream out, err;
        status_ = BodyParts3DConverter::Run((data / "bodyparts3d").string(), folder_->Path().string(),
                                            (data / "lungs").string(), out, err);
        error_ = err.str();
    }
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }

    void SetUp() override {
        if (!folder_)
            GTEST_SKIP() << "BodyParts3D data not found: set TORSANEL_SHARED_DATA to the shared data folder";
        RegisterPlainTypes();
        ASSERT_EQ(status_, 0) << error_;
        ASSERT_TRUE(model.Load(folder_->Path())) << model.error;
    }

    static TempDir* folder_;
    static int status_;
    static std::string error_;
    ReadBack model;
};

TempDir* BodyParts3D::folder_ = nullptr;
int BodyParts3D::status_ = -1;
std::string BodyParts3D::error_;

TEST_F(BodyParts3D, KeepsEveryTriangleOfEveryFile) {
    std::map<std::string, std::size_t> faces;
    for (const fs::path& dir : {SharedData() / "bodyparts3d/obj", SharedData() / "lungs"}) {
        for (const auto& file : fs::directory_iterator(dir)) {
            if (file.path().extension() == ".obj")
                faces[file.path().stem().string()] = FaceLines(file.path());
        }
    }
    std::map<std::string, std::size_t> converted;
    for (RenderSceneNode* node : model.RenderNodes()) {
        // Pieces of a split mesh are "FJ1234 (2)" and so on.
        const std::string id = node->Name().substr(0, node->Name().find(' '));
        converted[id] += dynamic_cast<const MeshShapeSceneNode&>(*node->GetShape()).Data().triangles.size();
    }
    EXPECT_EQ(converted, faces);
    std::ostringstream out, err;
    EXPECT_EQ(RunCheck((folder_->Path() / "Torsanel.TND").string(), out, err), 0) << err.str();
}

TEST_F(BodyParts3D, BindsEveryConceptToItsMeshes) {
    EXPECT_TRUE(model.sink.messages.empty()) << model.sink.messages.front();
    EXPECT_FALSE(fs::exists(folder_->Path() / "TNErrorLog.txt"));
    BodyParts3DTables tables;
    std::string error;
    ASSERT_TRUE(tables.Read((SharedData() / "bodyparts3d").string(), error)) << error;
    std::set<std::string> files;
    for (const auto& file : fs::directory_iterator(SharedData() / "bodyparts3d/obj")) {
        files.insert(file.path().stem().string());
    }
    for (const BodyParts3DTables::Concept& c : tables.Concepts()) {
        SceneSelectionNode* entry = model.Entry(c.name);
        ASSERT_NE(entry, nullptr) << c.name;
        std::set<std::string> expected, bound;
        for (const std::string& e : c.elements) {
            if (files.contains(e))
                expected.insert(e);
        }
        for (RenderSceneNode* node : entry->sceneNodes)
            bound.insert(node->Name().substr(0, node->Name().find(' ')));
        EXPECT_EQ(bound, expected) << c.name;
        EXPECT_TRUE(fs::exists(folder_->Path() / entry->infoPage)) << c.name;
    }
    // The tree follows the part-of relations: the aorta's parts stand in its folder.
    const ISelectionNode* aorta =
        FolderAt(*model.tree, "human body.cardiovascular system.systemic arterial tree.aorta");
    ASSERT_NE(aorta, nullptr);
    const std::vector<std::string> parts = ChildNames(*aorta);
    EXPECT_NE(std::find(parts.begin(), parts.end(), "ascending aorta"), parts.end());
}

TEST_F(BodyParts3D, AddsTheLungLobesAsTranslucentStructuresOfTheirLung) {
    RegisterAvailableShaderType();
    ReadBack withPrograms;
    ASSERT_TRUE(withPrograms.Load(folder_->Path())) << withPrograms.error;
    SceneSelectionNode* lobe = withPrograms.Entry("Superior lobe of left lung");
    ASSERT_NE(lobe, nullptr);
    ASSERT_EQ(lobe->sceneNodes.size(), 1u);
    EXPECT_EQ(lobe->sceneNodes[0]->Name(), "Superior_lobe_of_left_lung");
    EXPECT_NE(dynamic_cast<ShaderSceneNode*>(lobe->sceneNodes[0]->GetMaterial()), nullptr);
    const std::string page = ReadText((folder_->Path() / lobe->infoPage).string());
    EXPECT_NE(page.find("Z-Anatomy"), std::string::npos);
}

TEST(BodyParts3DTables, RefusesARelationToAnUnknownConcept) {
    TempDir dir;
    WriteText(dir.File("partof_parts_list_e.txt"),
              "concept id\trepresentation id\ten\r\nFMA1\tBP1\tbody\r\n");
    WriteText(dir.File("partof_inclusion_relation_list.txt"),
              "parent id\tparent name\tchild id\tchild name\r\nFMA1\tbody\tFMA2\theart\r\n");
    WriteText(dir.File("partof_element_parts.txt"), "concept id\tname\telement file id\r\n");
    BodyParts3DTables tables;
    std::string error;
    EXPECT_FALSE(tables.Read(dir.Path().string(), error));
    EXPECT_NE(error.find("partof_inclusion_relation_list.txt line 2: the concept FMA2"), std::string::npos)
        << error;
}

TEST(BodyParts3DTables, ReadsConceptsRelationsAndElements) {
    TempDir dir;
    WriteText(dir.File("partof_parts_list_e.txt"),
              "concept id\trepresentation id\ten\r\nFMA1\tBP1\tbody\r\nFMA2\tBP2\theart\r\n");
    WriteText(dir.File("partof_inclusion_relation_list.txt"),
              "parent id\tparent name\tchild id\tchild name\r\nFMA1\tbody\tFMA2\theart\r\n");
    WriteText(dir.File("partof_element_parts.txt"),
              "concept id\tname\telement file id\nFMA2\theart\tFJ2\nFMA1\tbody\tFJ2\nFMA1\tbody\tFJ2\n");
    BodyParts3DTables tables;
    std::string error;
    ASSERT_TRUE(tables.Read(dir.Path().string(), error)) << error;
    ASSERT_EQ(tables.Concepts().size(), 2u);
    EXPECT_EQ(tables.Find("FMA2")->parents, (std::vector<std::string>{"FMA1"}));
    EXPECT_EQ(tables.Find("FMA1")->elements, (std::vector<std::string>{"FJ2"}));
    EXPECT_EQ(tables.Lineage("FMA2"), (std::vector<std::string>{"heart", "body"}));
}

} // namespace
} // namespace torsanel::test
