// The BodyParts3D conversion keeps soft parts out of the bones: the part-of tree puts the orbit, and
// with it the eyeball and its muscles, under the skull, and a ligament under the pelvic girdle. A
// person who selects the skull and hides it, or hides the skull's folder, expects the eyes to stay;
// the pages still tell the part-of tree as the tables have it.
#include "ModelTestSupport.h"

#include "BodyParts3DConverter.h"

#include "selection/GroupSelectionNode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

namespace torsanel::test {
namespace {

namespace fs = std::filesystem;

// Each concept gives an id, a name, the ids of its wholes and the mesh files the tables list for
// it. A whole lists every mesh of its parts, so "human body" holds all seven. The bone meshes are
// FJ1 (frontal bone), FJ2 (maxilla), FJ5 (hip bone) and FJ7 (sacrum); FJ3 (eyeball), FJ4 (lateral
// rectus) and FJ6 (ligament) are soft parts. The eyeball has two wholes, the orbit and the head's
// left eye, so it appears under both.
const std::vector<ArchiveConcept> kConcepts = {
    {"FMA20394", "human body", {}, {"FJ1", "FJ2", "FJ3", "FJ4", "FJ5", "FJ6", "FJ7"}},
    {"FMA7154", "head", {"FMA20394"}, {"FJ3"}},
    {"FMA54448", "left eye", {"FMA7154"}, {"FJ3"}},
    {"FMA46565", "skull", {"FMA20394"}, {"FJ1", "FJ2", "FJ3", "FJ4"}},
    {"FMA52734", "frontal bone", {"FMA46565"}, {"FJ1"}},
    {"FMA53673", "viscerocranium", {"FMA46565"}, {"FJ2", "FJ3", "FJ4"}},
    {"FMA52893", "left maxilla", {"FMA53673"}, {"FJ2"}},
    // Named like a bone group through its wholes, but holding no bone.
    {"FMA54181", "left orbit", {"FMA53673"}, {"FJ3", "FJ4"}},
    {"FMA12514", "left eyeball", {"FMA54181", "FMA54448"}, {"FJ3"}},
    {"FMA49037", "left lateral rectus", {"FMA54181"}, {"FJ4"}},
    {"FMA16585", "pelvic girdle", {"FMA20394"}, {"FJ5", "FJ6", "FJ7"}},
    {"FMA16586", "right hip bone", {"FMA16585"}, {"FJ5"}},
    {"FMA21495", "sacrospinous ligament", {"FMA16585"}, {"FJ6"}},
    {"FMA16202", "sacrum", {"FMA16585"}, {"FJ7"}},
};

// Every entry below a folder, with the meshes (render node names) it holds.
void EntriesBelow(const ISelectionNode& folder, std::map<std::string, std::set<std::string>>& out) {
    // Only two child kinds count: an entry adds its meshes under its name, and a group is walked
    // into recursively. Because the map is keyed by name and holds sets, an entry reached twice
    // through different groups merges into one key instead of being counted twice.
    for (std::uint32_t i = 0; i < folder.GetChildCount(); ++i) {
        const ISelectionNode* child = folder.GetChild(i);
        if (const auto* entry = dynamic_cast<const SceneSelectionNode*>(child)) {
            for (const RenderSceneNode* node : entry->sceneNodes)
                out[entry->GetName()].insert(node->Name());
        } else if (dynamic_cast<const GroupSelectionNode*>(child)) {
            EntriesBelow(*child, out);
        }
    }
}

// The conversion runs once per suite, into a folder that every test reads. Each test then loads
// its own copy of the model, so a test cannot change what the next one sees.
class BodyParts3DBones : public ::testing::Test {
  protected:
    // Registration happens here for the conversion and again in SetUp for loading the model.
    static void SetUpTestSuite() {
        RegisterPlainTypes();
        data_ = new TempDir;
        const fs::path data = data_->Path();
        WriteBodyParts3DTables(data, kConcepts);
        // The published files name their mesh in a header, as the eyeball's does here.
        WriteCubesInARow(data, {"FJ1", "FJ2", "FJ3", "FJ4", "FJ5", "FJ6", "FJ7"},
                         {{"FJ3", "# English name : Left eyeball\n"}});
        out_ = new TempDir;
        std::ostringstream out, err;
        // The empty third argument means there is no folder of lobe surfaces, unlike the folders
        // suite.
        status_ = BodyParts3DConverter::Run(data.string(), (out_->Path() / "model").string(), "", out, err);
        error_ = err.str();
    }
    static void TearDownTestSuite() {
        delete data_;
        delete out_;
        // Both pointers are reset so that a second run of the suite in the same process starts
        // from null.
        data_ = out_ = nullptr;
    }

    void SetUp() override {
        RegisterPlainTypes();
        // status_ starts at -1, so if the suite setup never reached the conversion, every test
        // stops here. The ASSERTs in SetUp end the test before its body runs.
        ASSERT_EQ(status_, 0) << error_;
        ASSERT_TRUE(model.Load(out_->Path() / "model")) << model.error;
        // The message after << is evaluated only when the check fails, so front() is called only
        // on a non-empty list.
        ASSERT_TRUE(model.sink.messages.empty()) << model.sink.messages.front();
    }

    // Returns an empty set for an unknown name, so a misspelled case fails its comparison instead
    // of dereferencing null.
    std::set<std::string> Meshes(const std::string& name) const {
        std::set<std::string> names;
        if (const SceneSelectionNode* entry = model.Entry(name)) {
            for (const RenderSceneNode* node : entry->sceneNodes)
                names.insert(node->Name());
        }
        return names;
    }
    // Returns an empty string when the name has no entry. infoPage is a path relative to the model
    // folder.
    std::string PageOf(const std::string& name) const {
        const SceneSelectionNode* entry = model.Entry(name);
        return entry ? ReadText((out_->Path() / "model" / entry->infoPage).string()) : std::string();
    }

    static TempDir* data_;
    static TempDir* out_;
    static int status_;
    static std::string error_;
    ReadBack model;
};

TempDir* BodyParts3DBones::data_ = nullptr;
TempDir* BodyParts3DBones::out_ = nullptr;
int BodyParts3DBones::status_ = -1;
std::string BodyParts3DBones::error_;

// The skull's tables list FJ1 to FJ4, but FJ3 and FJ4 come through the orbit and are not bone, so
// only FJ1 and FJ2 remain. In the same way the pelvic girdle loses FJ6, the ligament.
TEST_F(BodyParts3DBones, ABoneGroupHoldsItsBonesOnly) {
    const std::pair<const char*, std::set<std::string>> cases[] = {
        {"skull", {"FJ1", "FJ2"}},
        {"viscerocranium", {"FJ2"}},
        {"pelvic girdle", {"FJ5", "FJ7"}},
        {"right hip bone", {"FJ5"}},
        // What is no bone keeps every mesh the tables give it.
        {"left orbit", {"FJ3", "FJ4"}},
        {"left eyeball", {"FJ3"}},
        {"human body", {"FJ1", "FJ2", "FJ3", "FJ4", "FJ5", "FJ6", "FJ7"}},
    };
    for (const auto& [name, meshes] : cases)
        EXPECT_EQ(Meshes(name), meshes) << name;
}

// Folder paths join names with dots. Each bone folder also lists its own concept beside its parts;
// for example, "skull" sits in the skull folder.
TEST_F(BodyParts3DBones, ABoneFolderHoldsBonesOnly) {
    const std::pair<const char*, std::set<std::string>> cases[] = {
        {"human body.skull", {"skull", "frontal bone", "viscerocranium", "left maxilla"}},
        {"human body.skull.viscerocranium", {"viscerocranium", "left maxilla"}},
        {"human body.pelvic girdle", {"pelvic girdle", "right hip bone", "sacrum"}},
    };
    for (const auto& [path, names] : cases) {
        const ISelectionNode* folder = FolderAt(*model.tree, path);
        ASSERT_NE(folder, nullptr) << path;
        std::map<std::string, std::set<std::string>> entries;
        EntriesBelow(*folder, entries);
        std::set<std::string> found;
        for (const auto& [name, meshes] : entries)
            found.insert(name);
        EXPECT_EQ(found, names) << path;
    }
    // The soft parts stand where the tree puts them once the bones are left out.
    const std::pair<const char*, const char*> placed[] = {
        {"human body.left orbit", "left orbit"},          {"human body.left orbit", "left eyeball"},
        {"human body.left orbit", "left lateral rectus"}, {"human body.head.left eye", "left eyeball"},
        {"human body", "sacrospinous ligament"},
    };
    // Once the orbit is no longer under the skull, it hangs directly under "human body". The
    // eyeball is checked in both of its places, and the ligament is placed under the body root.
    for (const auto& [path, name] : placed) {
        const ISelectionNode* folder = FolderAt(*model.tree, path);
        ASSERT_NE(folder, nullptr) << path;
        const std::vector<std::string> children = ChildNames(*folder);
        EXPECT_NE(std::find(children.begin(), children.end(), name), children.end())
            << name << " in " << path;
    }
    // The empty path checks the whole tree from its root.
    ExpectNaturalOrder(*model.tree, "");
}

TEST_F(BodyParts3DBones, PagesKeepThePartOfTreeOfTheTables) {
    // The viscerocranium's page still names the orbit as a part, while its count covers only its
    // own mesh, FJ2.
    const std::string visceral = PageOf("viscerocranium");
    EXPECT_NE(visceral.find("left orbit"), std::string::npos) << visceral;
    EXPECT_NE(visceral.find("made of 1 mesh."), std::string::npos) << visceral;
    const std::string orbit = PageOf("left orbit");
    // The link target is the whole's FMA id, so pages link by id, not by name.
    EXPECT_NE(orbit.find("<h2>Part of</h2>\n<ul>\n<li><a href=\"FMA53673.html\">viscerocranium</a>"),
              std::string::npos)
        << orbit;
    EXPECT_NE(PageOf("pelvic girdle").find("sacrospinous ligament"), std::string::npos);
}

// Each child of "body systems" collects the meshes of every entry below it, merged into one set
// per system.
TEST_F(BodyParts3DBones, EverySystemFolderStillHoldsEachOfItsMeshes) {
    std::map<std::string, std::set<std::string>> systems;
    const ISelectionNode* folder = FolderAt(*model.tree, "body systems");
    ASSERT_NE(folder, nullptr);
    for (std::uint32_t i = 0; i < folder->GetChildCount(); ++i) {
        std::map<std::string, std::set<std::string>> entries;
        EntriesBelow(*folder->GetChild(i), entries);
        for (const auto& [name, meshes] : entries)
            systems[folder->GetChild(i)->GetName()].insert(meshes.begin(), meshes.end());
    }
    EXPECT_EQ(systems["skeleton"], (std::set<std::string>{"FJ1", "FJ2", "FJ5", "FJ7"}));
    EXPECT_EQ(systems["connective tissue"], (std::set<std::string>{"FJ6"}));
    EXPECT_EQ(systems["muscles"], (std::set<std::string>{"FJ4"}));
    // Only containment is checked for organs, so other meshes may sit in that folder too.
    EXPECT_TRUE(systems["organs"].contains("FJ3"));
}

} // namespace
} // namespace torsanel::test
