// The BodyParts3D conversion on a small hand-made archive: what the structure list and the pages
// tell a person. Structures without a mesh say so, each lung lobe is one structure, the whole body
// is not an entry of its own folder, system folders isolate a whole system with one Hide Others,
// every folder is in natural order ("rib 2" before "rib 10"), and the other names file carries
// each concept's id.
#include "ModelTestSupport.h"

#include "BodyParts3DConverter.h"

#include "scene/DataFiles.h"
#include "search/OtherNamesFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

namespace torsanel::test {
namespace {

namespace fs = std::filesystem;

const std::vector<ArchiveConcept> kConcepts = {
    {"FMA20394", "human body", {}, {"FJ1", "FJ2", "FJ3", "FJ4", "FJ5", "FJ6", "FJ7", "FJ8", "FJ9", "FJ10"}},
    {"FMA7088", "heart", {"FMA20394"}, {"FJ1"}},
    {"FMA9576", "thorax", {"FMA20394"}, {"FJ2", "FJ3"}},
    {"FMA7167", "rib 10", {"FMA9576"}, {"FJ3"}},
    {"FMA7166", "rib 2", {"FMA9576"}, {"FJ2"}},
    {"FMA9611", "left femur", {"FMA20394"}, {"FJ4"}},
    {"FMA13109", "left pectoralis minor", {"FMA20394"}, {"FJ5"}},
    {"FMA3734", "aorta", {"FMA20394"}, {"FJ6"}},
    {"FMA7309", "right lung", {"FMA20394"}, {"FJ7", "FJ8", "FJ10"}},
    {"FMA7333", "upper lobe of right lung", {"FMA7309"}, {"FJ7", "FJ8"}},
    {"FMA31744", "upper lobe part of right bronchial tree", {"FMA7333"}, {"FJ7"}},
    {"FMA8654", "right upper lobar artery", {"FMA7333"}, {"FJ8"}},
    {"FMA7383", "middle lobe of lung", {"FMA7309"}, {"FJ10"}},
    {"FMA7163", "skin", {"FMA20394"}, {"FJ9"}}, // its file is not in the archive
};

class BodyParts3DFolders : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        RegisterPlainTypes();
        data_ = new TempDir;
        const fs::path data = data_->Path();
        WriteBodyParts3DTables(data, kConcepts);
        WriteCubesInARow(data, {"FJ1", "FJ2", "FJ3", "FJ4", "FJ5", "FJ6", "FJ7", "FJ8", "FJ10"});
        for (const char* lobe :
             {"Superior_lobe_of_right_lung", "Middle_lobe_of_right_lung", "Lingula_of_left_lung"})
            WriteText((data / "lungs" / (std::string(lobe) + ".obj")).string(), ObjText(CubeMesh(30)));
        out_ = new TempDir;
        std::ostringstream out, err;
        status_ = BodyParts3DConverter::Run(data.string(), (out_->Path() / "model").string(),
                                            (data / "lungs").string(), out, err);
        error_ = err.str();
    }
    static void TearDownTestSuite() {
        delete data_;
        delete out_;
        data_ = out_ = nullptr;
    }

    void SetUp() override {
        RegisterPlainTypes();
        ASSERT_EQ(status_, 0) << error_;
        ASSERT_TRUE(model.Load(Folder())) << model.error;
        ASSERT_TRUE(model.sink.messages.empty()) << model.sink.messages.front();
    }

    static fs::path Folder() { return out_->Path() / "model"; }
    std::string PageOf(const std::string& name) const {
        const SceneSelectionNode* entry = model.Entry(name);
        return entry ? ReadText((Folder() / entry->infoPage).string()) : std::string();
    }
    // The meshes (render node names) left visible by "Hide Others" on the folder at path.
    std::set<std::string> Isolate(const std::string& path) {
        const ISelectionNode* folder = FolderAt(*model.tree, path);
        EXPECT_NE(folder, nullptr) << path;
        if (!folder)
            return {};
        const std::vector<std::string> visible =
            VisibleAfterHideOthers(model, *const_cast<ISelectionNode*>(folder));
        return {visible.begin(), visible.end()};
    }

    static TempDir* data_;
    static TempDir* out_;
    static int status_;
    static std::string error_;
    ReadBack model;
};

TempDir* BodyParts3DFolders::data_ = nullptr;
TempDir* BodyParts3DFolders::out_ = nullptr;
int BodyParts3DFolders::status_ = -1;
std::string BodyParts3DFolders::error_;

TEST_F(BodyParts3DFolders, APageSaysWhenTheDataHoldsNoMeshForItsStructure) {
    const std::string skin = PageOf("skin");
    EXPECT_NE(skin.find("The data holds no mesh for this structure"), std::string::npos) << skin;
    EXPECT_EQ(skin.find("made of 1 mesh"), std::string::npos) << skin;
    EXPECT_NE(PageOf("heart").find("made of 1 mesh."), std::string::npos) << PageOf("heart");
    // Part of a structure's meshes missing: the page counts what it is made of (nine element meshes
    // and two lobe surfaces); the file the data lacks is named in the conversion log, not to a student.
    const std::string body = PageOf("human body");
    EXPECT_NE(body.find("made of 11 meshes"), std::string::npos) << body;
    EXPECT_EQ(body.find("FJ9"), std::string::npos) << body;
    const std::string log = ReadText((Folder() / BodyParts3DConverter::kLogFile).string());
    EXPECT_NE(log.find("human body (FMA20394): 1 of its 10 mesh files not in the data: FJ9"),
              std::string::npos)
        << log;
}

TEST_F(BodyParts3DFolders, EachLungLobeIsOneStructureHoldingItsSurface) {
    EXPECT_EQ(model.Entry("Superior lobe of right lung"), nullptr);
    EXPECT_EQ(model.Entry("Middle lobe of right lung"), nullptr);
    auto nodes = [&](const std::string& name) {
        std::set<std::string> names;
        if (const SceneSelectionNode* entry = model.Entry(name)) {
            for (const RenderSceneNode* node : entry->sceneNodes)
                names.insert(node->Name());
        }
        return names;
    };
    EXPECT_EQ(nodes("upper lobe of right lung"),
              (std::set<std::string>{"FJ7", "FJ8", "Superior_lobe_of_right_lung"}));
    EXPECT_EQ(nodes("middle lobe of lung"), (std::set<std::string>{"FJ10", "Middle_lobe_of_right_lung"}));
    // The wholes hold it too.
    EXPECT_TRUE(nodes("right lung").contains("Superior_lobe_of_right_lung"));
    EXPECT_TRUE(nodes("human body").contains("Middle_lobe_of_right_lung"));
    // The page names where the surface comes from.
    EXPECT_NE(PageOf("upper lobe of right lung").find("Z-Anatomy"), std::string::npos);
    // A lobe the tables do not have stays a structure of its own.
    EXPECT_EQ(nodes("Lingula of left lung"), (std::set<std::string>{"Lingula_of_left_lung"}));
    int lobeEntries = 0;
    for (const SceneSelectionNode* entry : model.tree->entries)
        lobeEntries += nodes(entry->GetName()).contains("Superior_lobe_of_right_lung") ? 1 : 0;
    EXPECT_EQ(lobeEntries, 3); // the lobe, its lung and the body
}

TEST_F(BodyParts3DFolders, TheWholeBodyIsNoEntryOfItsOwnFolder) {
    const ISelectionNode* body = FolderAt(*model.tree, "human body");
    ASSERT_NE(body, nullptr);
    const std::vector<std::string> children = ChildNames(*body);
    EXPECT_EQ(std::count(children.begin(), children.end(), "human body"), 0);
    EXPECT_NE(model.Entry("human body"), nullptr); // still listed and found
    // A concept with parts keeps its entry in its own folder, beside its parts.
    const std::vector<std::string> lung = ChildNames(*FolderAt(*model.tree, "human body.right lung"));
    EXPECT_EQ(std::count(lung.begin(), lung.end(), "right lung"), 1);
}

TEST_F(BodyParts3DFolders, HideOthersOnASystemFolderIsolatesThatSystem) {
    EXPECT_EQ(Isolate("body systems.skeleton"), (std::set<std::string>{"FJ2", "FJ3", "FJ4"}));
    EXPECT_EQ(Isolate("body systems.muscles"), (std::set<std::string>{"FJ5"}));
    EXPECT_EQ(Isolate("body systems.cardiovascular system"), (std::set<std::string>{"FJ1", "FJ6", "FJ8"}));
    EXPECT_EQ(Isolate("body systems.cardiovascular system.arteries"), (std::set<std::string>{"FJ6", "FJ8"}));
    EXPECT_EQ(Isolate("body systems.cardiovascular system.heart"), (std::set<std::string>{"FJ1"}));
    // The lobes with what lies inside them.
    EXPECT_EQ(Isolate("body systems.organs.respiratory system"),
              (std::set<std::string>{"FJ7", "FJ8", "FJ10", "Superior_lobe_of_right_lung",
                                     "Middle_lobe_of_right_lung", "Lingula_of_left_lung"}));
    // The structures stay in their anatomical folders as well.
    const std::vector<std::string> thorax = ChildNames(*FolderAt(*model.tree, "human body.thorax"));
    EXPECT_NE(std::find(thorax.begin(), thorax.end(), "rib 2"), thorax.end());
}

TEST_F(BodyParts3DFolders, EveryFolderIsInNaturalOrder) {
    const std::vector<std::string> thorax = ChildNames(*FolderAt(*model.tree, "human body.thorax"));
    EXPECT_EQ(thorax, (std::vector<std::string>{"rib 2", "rib 10", "thorax"}));
    ExpectNaturalOrder(*model.tree, "");
}

TEST_F(BodyParts3DFolders, TheOtherNamesFileCarriesEachConceptsId) {
    std::ifstream in(Folder() / data_files::kOtherNames, std::ios::binary);
    ASSERT_TRUE(in);
    const OtherNamesReadResult read = ReadOtherNames(in);
    EXPECT_TRUE(read.problems.empty());
    for (const ArchiveConcept& c : kConcepts) {
        const std::vector<std::string>* names = read.names.Find(c.name);
        ASSERT_NE(names, nullptr) << c.name;
        EXPECT_NE(std::find(names->begin(), names->end(), c.id), names->end()) << c.name;
    }
    const std::vector<std::string>* femur = read.names.Find("left femur");
    EXPECT_NE(std::find(femur->begin(), femur->end(), "left thigh bone"), femur->end());
}

} // namespace
} // namespace torsanel::test
