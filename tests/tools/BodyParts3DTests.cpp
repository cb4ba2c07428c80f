// The BodyParts3D conversion, on the real data when it is there: every triangle of every OBJ file
// arrives, and every concept is bound to exactly the meshes the tables give it.
#include "ModelTestSupport.h"

#include "BodyParts3DConverter.h"
#include "BodyParts3DTables.h"
#include "FindCommand.h"
#include "ModelInfo.h"

#include "scene/MeshShapeSceneNode.h"
#include "scene/ShaderSceneNode.h"
#include "selection/GroupSelectionNode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace torsanel::test {
namespace {

namespace fs = std::filesystem;

// Reads the shared data folder from the environment. An unset or empty variable gives an empty
// path, which SetUpTestSuite takes as no data, so every test of the fixture is skipped.
fs::path SharedData() {
    const char* dir = std::getenv("TORSANEL_SHARED_DATA");
    return dir && *dir ? fs::path(dir) : fs::path();
}

// Counts the face lines of an OBJ file, without any OBJ reader: the files hold triangles only.
std::size_t FaceLines(const fs::path& file) {
    // A file that cannot be opened fails the first getline and counts 0. Each line adds its bool,
    // 1 or 0. Only lines that begin exactly with "f " count, so an indented face line, or one with
    // a tab after the f, is missed.
    std::ifstream in(file);
    std::size_t faces = 0;
    for (std::string line; std::getline(in, line);)
        faces += line.starts_with("f ");
    return faces;
}

// Converts the data once for the whole suite into a temporary folder shared through the static
// members. Each test then reads that folder back into its own model.
class BodyParts3D : public ::testing::Test {
  protected:
    // Without the data it returns before creating folder_, and SetUp skips every test on that
    // null. The converter's normal output is dropped. Its error text is kept so that each test can
    // show it when the status is not 0.
    static void SetUpTestSuite() {
        const fs::path data = SharedData();
        if (data.empty() || !fs::exists(data / "bodyparts3d/obj"))
            return;
        RegisterPlainTypes();
        folder_ = new TempDir;
        std::ostringstream out, err;
        // The converter takes the BodyParts3D folder, the output folder and the lungs folder, in
        // that order, and SetUp expects 0 from it.
        status_ = BodyParts3DConverter::Run((data / "bodyparts3d").string(), folder_->Path().string(),
                                            (data / "lungs").string(), out, err);
        error_ = err.str();
    }
    // Runs after the last test. When the data was missing, folder_ is null and delete does
    // nothing.
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }

    // Every test asserts the conversion's status itself, so a failed conversion fails each test
    // with the converter's error text, not just one.
    void SetUp() override {
        if (!folder_)
            GTEST_SKIP() << "BodyParts3D data not found: set TORSANEL_SHARED_DATA to the shared data folder";
        RegisterPlainTypes();
        ASSERT_EQ(status_, 0) << error_;
        // Each test loads a fresh ReadBack from the one converted folder, so nothing a test does
        // to its model reaches the next test.
        ASSERT_TRUE(model.Load(folder_->Path())) << model.error;
    }

    // Owned by the suite: created in SetUpTestSuite, deleted in TearDownTestSuite, and null when
    // the data is missing.
    static TempDir* folder_;
    // Stays -1 until the converter has returned.
    static int status_;
    static std::string error_;
    ReadBack model;
};

TempDir* BodyParts3D::folder_ = nullptr;
int BodyParts3D::status_ = -1;
std::string BodyParts3D::error_;

TEST_F(BodyParts3D, KeepsEveryTriangleOfEveryFile) {
    // The expected side is the face count of each OBJ file in both folders, keyed by file stem.
    // For example, "FJ1234.obj" with 500 face lines gives faces["FJ1234"] = 500.
    std::map<std::string, std::size_t> faces;
    for (const fs::path& dir : {SharedData() / "bodyparts3d/obj", SharedData() / "lungs"}) {
        for (const auto& file : fs::directory_iterator(dir)) {
            if (file.path().extension() == ".obj")
                faces[file.path().stem().string()] = FaceLines(file.path());
        }
    }
    std::map<std::string, std::size_t> converted;
    // The converted side sums triangles per file id. A name with no space, such as a lobe surface
    // named after its file, gets npos from find and is kept whole by substr. A piece named "FJ1234
    // (2)" adds its triangles to "FJ1234".
    for (RenderSceneNode* node : model.RenderNodes()) {
        // Pieces of a split mesh are "FJ1234 (2)" and so on.
        const std::string id = node->Name().substr(0, node->Name().find(' '));
        // The reference dynamic_cast throws std::bad_cast if a node's shape is not a
        // MeshShapeSceneNode, and gtest reports the thrown exception as a failure of the test.
        converted[id] += dynamic_cast<const MeshShapeSceneNode&>(*node->GetShape()).Data().triangles.size();
    }
    // Equal maps need the same keys as well as the same counts. A file missing from the model
    // fails here just as a lost triangle does, and so does a node whose id is no file stem.
    EXPECT_EQ(converted, faces);
    std::ostringstream out, err;
    // Runs the check command on the converted model's TND file and expects exit status 0, showing
    // its error output otherwise.
    EXPECT_EQ(RunCheck((folder_->Path() / "Torsanel.TND").string(), out, err), 0) << err.str();
}

TEST_F(BodyParts3D, BindsEveryConceptToItsMeshes) {
    // gtest evaluates the streamed message only when the expectation fails, so front() is reached
    // only when messages is not empty.
    EXPECT_TRUE(model.sink.messages.empty()) << model.sink.messages.front();
    EXPECT_FALSE(fs::exists(folder_->Path() / "TNErrorLog.txt"));
    BodyParts3DTables tables;
    std::string error;
    ASSERT_TRUE(tables.Read((SharedData() / "bodyparts3d").string(), error)) << error;
    // Stems of the OBJ files on disk. Table elements without a file cannot be bound, so they are
    // left out of the expected set below.
    std::set<std::string> files;
    for (const auto& file : fs::directory_iterator(SharedData() / "bodyparts3d/obj")) {
        files.insert(file.path().stem().string());
    }
    // The meshes still visible after hiding everything but the skeleton stand for the set of
    // bones. FolderAt returns a const node, hence the const_cast for the call.
    const std::vector<std::string> shown = VisibleAfterHideOthers(
        model, *const_cast<ISelectionNode*>(FolderAt(*model.tree, "body systems.skeleton")));
    const std::set<std::string> bones(shown.begin(), shown.end());
    for (const BodyParts3DTables::Concept& c : tables.Concepts()) {
        // Every concept of the tables must have an entry in the model, found by its name.
        SceneSelectionNode* entry = model.Entry(c.name);
        ASSERT_NE(entry, nullptr) << c.name;
        std::set<std::string> expected, bound;
        for (const std::string& e : c.elements) {
            if (files.contains(e))
                expected.insert(e);
        }
        // Lobe surfaces, which the lungs folder adds, are not in the tables.
        for (RenderSceneNode* node : entry->sceneNodes) {
            // Strips the piece suffix so that each id appears once, however many pieces its mesh
            // was split into.
            if (node->Name().starts_with("FJ"))
                bound.insert(node->Name().substr(0, node->Name().find(' ')));
        }
        // A bone or a group of bones holds its bones only, whatever soft parts the tables put in it.
        if (bound != expected) {
            // Narrows the expected set to bone meshes only. A concept whose bound meshes differ
            // and that has no bone meshes ends up empty, which fails the next check. The final
            // comparison then requires the bound set to equal exactly these bones.
            std::erase_if(expected, [&](const std::string& e) { return !bones.contains(e); });
            EXPECT_FALSE(expected.empty()) << c.name;
        }
        EXPECT_EQ(bound, expected) << c.name;
        // The info page path is relative to the converted folder, and the page must exist there.
        EXPECT_TRUE(fs::exists(folder_->Path() / entry->infoPage)) << c.name;
    }
    // The tree follows the part-of relations: the aorta's parts stand in its folder.
    const ISelectionNode* aorta =
        FolderAt(*model.tree, "human body.cardiovascular system.systemic arterial tree.aorta");
    ASSERT_NE(aorta, nullptr);
    const std::vector<std::string> parts = ChildNames(*aorta);
    EXPECT_NE(std::find(parts.begin(), parts.end(), "ascending aorta"), parts.end());
}

TEST_F(BodyParts3D, EachLungLobeIsOneStructureWithItsTranslucentSurface) {
    // The fixture's model was loaded before this registration. So a second ReadBack, withPrograms,
    // is loaded after it and used throughout this test.
    RegisterAvailableShaderType();
    ReadBack withPrograms;
    ASSERT_TRUE(withPrograms.Load(folder_->Path())) << withPrograms.error;
    // Each pair is a surface node's name and the structure whose entry must hold that node.
    const std::pair<const char*, const char*> lobes[] = {
        {"Superior_lobe_of_left_lung", "upper lobe of left lung"},
        {"Inferior_lobe_of_left_lung", "lower lobe of left lung"},
        {"Superior_lobe_of_right_lung", "upper lobe of right lung"},
        {"Middle_lobe_of_right_lung", "middle lobe of lung"},
        {"Inferior_lobe_of_right_lung", "lower lobe of right lung"},
    };
    for (const auto& [file, structure] : lobes) {
        std::string fileName = file;
        // The file name with spaces in place of underscores must not have become an entry of its
        // own, for example "Superior lobe of left lung" beside "upper lobe of left lung".
        std::replace(fileName.begin(), fileName.end(), '_', ' ');
        EXPECT_EQ(withPrograms.Entry(fileName), nullptr) << fileName << " is a second entry of " << structure;
        SceneSelectionNode* lobe = withPrograms.Entry(structure);
        ASSERT_NE(lobe, nullptr) << structure;
        const auto surface = std::find_if(lobe->sceneNodes.begin(), lobe->sceneNodes.end(),
                                          [&](RenderSceneNode* node) { return node->Name() == file; });
        ASSERT_NE(surface, lobe->sceneNodes.end()) << structure;
        // The surface must carry a ShaderSceneNode material, which only this ReadBack, loaded
        // after the registration, is expected to show.
        EXPECT_NE(dynamic_cast<ShaderSceneNode*>((*surface)->GetMaterial()), nullptr) << structure;
        // Picking the surface selects the lobe: its most specific structure.
        std::size_t specific = 0;
        for (SceneSelectionNode* entry : withPrograms.tree->entries) {
            if (std::find(entry->sceneNodes.begin(), entry->sceneNodes.end(), *surface) !=
                entry->sceneNodes.end())
                specific += entry->sceneNodes.size() <= lobe->sceneNodes.size();
        }
        EXPECT_EQ(specific, 1u) << structure;
        const std::string page = ReadText((folder_->Path() / lobe->infoPage).string());
        EXPECT_NE(page.find("Z-Anatomy"), std::string::npos) << structure;
    }
}

TEST_F(BodyParts3D, APageSaysWhenTheDataHoldsNoMeshForItsStructure) {
    BodyParts3DTables tables;
    std::string error;
    ASSERT_TRUE(tables.Read((SharedData() / "bodyparts3d").string(), error)) << error;
    std::set<std::string> withoutMesh;
    for (const BodyParts3DTables::Concept& c : tables.Concepts()) {
        // A concept counts as meshless when none of its elements has an OBJ file. none_of over an
        // empty element list is true, so a concept with no elements is meshless too.
        const bool none = std::none_of(c.elements.begin(), c.elements.end(), [](const std::string& e) {
            return fs::exists(SharedData() / "bodyparts3d/obj" / (e + ".obj"));
        });
        const SceneSelectionNode* entry = model.Entry(c.name);
        ASSERT_NE(entry, nullptr) << c.name;
        const std::string page = ReadText((folder_->Path() / entry->infoPage).string());
        // Each page must carry exactly one of the two phrases: the no-mesh sentence when the
        // concept is meshless, and "made of" otherwise.
        EXPECT_EQ(page.find("The data holds no mesh for this structure") != std::string::npos, none)
            << c.name;
        EXPECT_EQ(page.find("made of") != std::string::npos, !none) << c.name;
        if (none)
            withoutMesh.insert(c.name);
    }
    // Both named concepts must be among the meshless ones in the real data.
    EXPECT_TRUE(withoutMesh.contains("skin"));
    EXPECT_TRUE(withoutMesh.contains("diaphragm"));
}

TEST_F(BodyParts3D, TheWholeBodyIsNoEntryOfItsOwnFolderAndEveryFolderIsInNaturalOrder) {
    const ISelectionNode* body = FolderAt(*model.tree, "human body");
    ASSERT_NE(body, nullptr);
    const std::vector<std::string> parts = ChildNames(*body);
    // "human body" must have an entry of its own, yet must not appear among the children of its
    // own folder.
    EXPECT_EQ(std::count(parts.begin(), parts.end(), "human body"), 0);
    EXPECT_NE(model.Entry("human body"), nullptr);
    ExpectNaturalOrder(*model.tree, "");
}

// The first folder of that name in the tree, depth first, or null.
const ISelectionNode* FolderNamed(const ISelectionNode& folder, const std::string& name) {
    // Only GroupSelectionNode children are compared and searched. Other children, and everything
    // below them, are skipped. The search runs depth first in child order and tests a child's name
    // before its subtree, so a deep match in an earlier child wins over a shallow one in a later
    // child.
    for (std::uint32_t i = 0; i < folder.GetChildCount(); ++i) {
        const ISelectionNode* child = folder.GetChild(i);
        if (!dynamic_cast<const GroupSelectionNode*>(child))
            continue;
        if (child->GetName() == name)
            return child;
        if (const ISelectionNode* found = FolderNamed(*child, name))
            return found;
    }
    return nullptr;
}

// Every mesh of every entry below a folder, by entry.
void EntriesBelow(const ISelectionNode& folder, std::map<std::string, std::set<std::string>>& out) {
    // A SceneSelectionNode is recorded and not descended into. Every other child is searched
    // recursively, whether it is a group or not. Entries of the same name anywhere below merge
    // into one set.
    for (std::uint32_t i = 0; i < folder.GetChildCount(); ++i) {
        const ISelectionNode* child = folder.GetChild(i);
        if (const auto* entry = dynamic_cast<const SceneSelectionNode*>(child)) {
            for (const RenderSceneNode* node : entry->sceneNodes)
                out[entry->GetName()].insert(node->Name());
        } else {
            EntriesBelow(*child, out);
        }
    }
}

// Selecting the skull and hiding it (or hiding its folder) leaves the eyes, which the part-of tree
// puts in the orbit under the skull; the other bone groups hold bones only in the same way.
TEST_F(BodyParts3D, ABoneGroupAndItsFolderHoldBonesOnly) {
    const std::vector<std::string> shown = VisibleAfterHideOthers(
        model, *const_cast<ISelectionNode*>(FolderAt(*model.tree, "body systems.skeleton")));
    const std::set<std::string> bones(shown.begin(), shown.end());
    // An empty bone set would mean the skeleton folder showed nothing, and the checks below would
    // prove nothing.
    ASSERT_FALSE(bones.empty());
    for (const char* group : {"skull", "pelvic girdle", "vertebral column", "rib cage"}) {
        const SceneSelectionNode* entry = model.Entry(group);
        ASSERT_NE(entry, nullptr) << group;
        EXPECT_FALSE(entry->sceneNodes.empty()) << group;
        for (const RenderSceneNode* node : entry->sceneNodes)
            EXPECT_TRUE(bones.contains(node->Name())) << node->Name() << " in " << group;
        // The group's folder is looked up under "human body", the part-of tree, and every entry
        // nested anywhere below it must hold bone meshes only.
        const ISelectionNode* folder = FolderNamed(*FolderAt(*model.tree, "human body"), group);
        ASSERT_NE(folder, nullptr) << group;
        std::map<std::string, std::set<std::string>> entries;
        EntriesBelow(*folder, entries);
        for (const auto& [name, meshes] : entries) {
            for (const std::string& mesh : meshes)
                EXPECT_TRUE(bones.contains(mesh))
                    << name << " in the folder of " << group << " holds " << mesh;
        }
    }
    std::set<std::string> skull;
    // The names of the skull's meshes. The eye structures below must share none of them.
    for (const RenderSceneNode* node : model.Entry("skull")->sceneNodes)
        skull.insert(node->Name());
    for (const char* eye :
         {"left eyeball", "right eyeball", "left lens", "right cornea", "left lateral rectus"}) {
        const SceneSelectionNode* entry = model.Entry(eye);
        ASSERT_NE(entry, nullptr) << eye;
        EXPECT_FALSE(entry->sceneNodes.empty()) << eye;
        for (const RenderSceneNode* node : entry->sceneNodes)
            EXPECT_FALSE(skull.contains(node->Name())) << "the skull holds " << node->Name() << " of " << eye;
    }
    // The pages keep the part-of tree of the tables.
    const std::string viscerocranium =
        ReadText((folder_->Path() / model.Entry("viscerocranium")->infoPage).string());
    EXPECT_NE(viscerocranium.find("right orbit"), std::string::npos);
}

// Each folder below "body systems" holding structures, by its path.
void SystemFolders(const ISelectionNode& folder, const std::string& path,
                   std::vector<std::pair<std::string, const ISelectionNode*>>& out) {
    // Set when any child has no children, which counts that child as an entry. An empty folder
    // counts as an entry too.
    bool holdsEntries = false;
    for (std::uint32_t i = 0; i < folder.GetChildCount(); ++i) {
        const ISelectionNode* child = folder.GetChild(i);
        // A child with children is treated as a folder and searched under its dotted path. For
        // example, "body systems" then "organs" gives "body systems.organs".
        if (child->GetChildCount() > 0)
            SystemFolders(*child, path + "." + child->GetName(), out);
        else
            holdsEntries = true;
    }
    // The folder is appended after its subfolders, so deeper paths come before their parents. A
    // folder holding both entries and subfolders is listed along with them.
    if (holdsEntries)
        out.emplace_back(path, &folder);
}

TEST_F(BodyParts3D, HideOthersOnASystemFolderIsolatesThatSystem) {
    const ISelectionNode* systems = FolderAt(*model.tree, "body systems");
    ASSERT_NE(systems, nullptr);
    std::vector<std::pair<std::string, const ISelectionNode*>> folders;
    SystemFolders(*systems, "body systems", folders);
    std::map<std::string, std::set<std::string>> shown;
    std::map<std::string, std::vector<std::string>> meshFolders;
    for (const auto& [path, folder] : folders) {
        // meshFolders records every folder path that shows a mesh, so a mesh shown by two system
        // folders gets two paths.
        for (const std::string& mesh : VisibleAfterHideOthers(model, *const_cast<ISelectionNode*>(folder))) {
            shown[path].insert(mesh);
            meshFolders[mesh].push_back(path);
        }
    }
    for (const char* path :
         {"body systems.skeleton", "body systems.muscles", "body systems.cardiovascular system.arteries",
          "body systems.cardiovascular system.veins", "body systems.cardiovascular system.heart",
          "body systems.nervous system.brain", "body systems.organs.digestive system",
          "body systems.organs.respiratory system", "body systems.organs.urinary system"}) {
        // operator[] adds an empty set for a path that is not among the folders, so a missing
        // folder fails this check as well.
        EXPECT_FALSE(shown[path].empty()) << path;
    }
    // Every mesh is in a system, and in one only, but for the vessels inside the lung lobes, which the
    // lobes hold and so the respiratory system shows with them.
    const std::string respiratory = "body systems.organs.respiratory system";
    for (RenderSceneNode* node : model.RenderNodes()) {
        // A copy, so the erase below leaves meshFolders unchanged. operator[] gives an empty list
        // for a mesh that no folder shows.
        std::vector<std::string> paths = meshFolders[node->Name()];
        EXPECT_FALSE(paths.empty()) << node->Name() << " is in no system";
        // The respiratory path is dropped only when a mesh is in more than one folder. A mesh
        // shown by the respiratory system and one other system then counts once.
        if (paths.size() > 1)
            std::erase(paths, respiratory);
        EXPECT_EQ(paths.size(), 1u) << node->Name() << " is in " << paths.front() << " and " << paths.back();
    }
    // The skeleton is bones (and cartilage) only.
    auto meshes = [&](const char* name) {
        // The names of the render nodes bound to the named entry.
        std::vector<std::string> names;
        for (RenderSceneNode* node : model.Entry(name)->sceneNodes)
            names.push_back(node->Name());
        return names;
    };
    // Bound by reference into shown. The loop above already created this key, since the skeleton
    // is in its list.
    const std::set<std::string>& skeleton = shown["body systems.skeleton"];
    for (const char* bone :
         {"left femur", "first thoracic vertebra", "body of sternum", "right fifth rib", "mandible"}) {
        for (const std::string& mesh : meshes(bone))
            EXPECT_TRUE(skeleton.contains(mesh)) << bone;
    }
    for (const char* other :
         {"heart", "aorta", "brain", "liver", "left pectoralis minor", "esophagus", "left kidney",
          "left rhomboid major", "left levator scapulae", "flexor retinaculum of left wrist"}) {
        for (const std::string& mesh : meshes(other))
            EXPECT_FALSE(skeleton.contains(mesh)) << other;
    }
}

// The search of the viewer, through the find command, on the real model: what a person types and
// what must come first.
TEST_F(BodyParts3D, FindsTheBestMatchFirst) {
    // Each pair is the text typed and the structure name that must head the output. The cases
    // cover word order, letter case, vertebra short forms, everyday and Latin names, and FMA ids
    // with and without their prefix.
    const std::pair<const char*, const char*> cases[] = {
        {"femur left", "left femur"},
        {"left femur", "left femur"},
        {"T5", "fifth thoracic vertebra"},
        {"t5", "fifth thoracic vertebra"},
        {"T1", "first thoracic vertebra"},
        {"C7", "seventh cervical vertebra"},
        {"C1", "atlas"},
        {"L3", "third lumbar vertebra"},
        {"thoracic vertebra 5", "fifth thoracic vertebra"},
        {"disc T5", "intervertebral disk of fifth thoracic vertebra"},
        {"oesophagus", "esophagus"},
        {"esophagus", "esophagus"},
        {"gullet", "esophagus"},
        {"backbone", "vertebral column"},
        {"spine", "vertebral column"},
        {"windpipe", "trachea"},
        {"collar bone", "left clavicle"},
        {"right collar bone", "right clavicle"},
        {"kneecap", "left patella"},
        {"pulmo sinister", "left lung"},
        {"pulmo dexter", "right lung"},
        {"hepar", "liver"},
        {"cor", "heart"},
        {"FMA9922", "fifth thoracic vertebra"},
        {"9922", "fifth thoracic vertebra"},
        {"rib 5 left", "left fifth rib"},
        {"5th rib", "left fifth rib"},
        {"upper lobe right lung", "upper lobe of right lung"},
        {"superior lobe of right lung", "upper lobe of right lung"}, // the lobe file's name
        {"middle lobe of right lung", "middle lobe of lung"},
    };
    for (const auto& [typed, first] : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(RunFind(folder_->Path().string(), {typed}, out, err), 0) << typed << ": " << err.str();
        // Takes stdout up to the first newline; output without a newline is compared whole.
        EXPECT_EQ(out.str().substr(0, out.str().find('\n')), first) << typed;
        EXPECT_TRUE(err.str().empty()) << err.str();
    }
    std::ostringstream out, err;
    // Text that matches nothing gives exit status 1 and no output.
    EXPECT_EQ(RunFind(folder_->Path().string(), {"xyzzy"}, out, err), 1);
    EXPECT_TRUE(out.str().empty());
}

TEST(BodyParts3DTables, RefusesARelationToAnUnknownConcept) {
    TempDir dir;
    WriteText(dir.File("partof_parts_list_e.txt"),
              "concept id\trepresentation id\ten\r\nFMA1\tBP1\tbody\r\n");
    WriteText(dir.File("partof_inclusion_relation_list.txt"),
              "parent id\tparent name\tchild id\tchild name\r\nFMA1\tbody\tFMA2\theart\r\n");
    // The element table holds only its header, with no rows.
    WriteText(dir.File("partof_element_parts.txt"), "concept id\tname\telement file id\r\n");
    BodyParts3DTables tables;
    std::string error;
    EXPECT_FALSE(tables.Read(dir.Path().string(), error));
    EXPECT_NE(error.find("partof_inclusion_relation_list.txt line 2: the concept FMA2"), std::string::npos)
        << error;
}

// The element table uses LF line ends while the others use CRLF, so both must be read. Its
// duplicated row for FMA1 and FJ2 must yield FJ2 only once.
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
    // Parents come from the relation table, where FMA1 is the parent of FMA2.
    EXPECT_EQ(tables.Find("FMA2")->parents, (std::vector<std::string>{"FMA1"}));
    EXPECT_EQ(tables.Find("FMA1")->elements, (std::vector<std::string>{"FJ2"}));
    // Lineage gives the names from the concept up through its parents: heart, then body.
    EXPECT_EQ(tables.Lineage("FMA2"), (std::vector<std::string>{"heart", "body"}));
}

} // namespace
} // namespace torsanel::test
