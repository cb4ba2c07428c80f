// The sample body: a sound model whose node list reads without a message, with the structures,
// proportions and looks the viewer's first screen relies on.
#include "ModelTestSupport.h"

#include "FindCommand.h"
#include "ModelInfo.h"
#include "ModelPackage.h"
#include "sample/SampleBody.h"

#include "scene/MeshShapeSceneNode.h"
#include "scene/RGBBitmapMaterialSceneNode.h"
#include "scene/RenderContext.h"
#include "scene/ShaderSceneNode.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

namespace torsanel::test {
namespace {

// The sample body is generated once for the whole suite, and every test reads that same folder.
// SetUp then loads it again into this test's own ReadBack, so no test sees another test's loaded
// model.
class SampleBody : public ::testing::Test {
  protected:
    // Run's normal output is discarded. Its error text is kept so that every test's SetUp can
    // print it if the run's status was not 0.
    static void SetUpTestSuite() {
        RegisterPlainTypes();
        folder_ = new TempDir;
        std::ostringstream out, err;
        status_ = sample::SampleBody::Run(folder_->Path().string(), out, err);
        error_ = err.str();
    }
    // Resetting the pointer after deletion leaves no dangling folder for a later suite.
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }

    // Plain types are registered again before each load, so each test starts from plain types. The
    // shader test registers its own type, and the textured-material test expects bitmap materials
    // on every node.
    void SetUp() override {
        RegisterPlainTypes();
        // If generation failed, every test stops here with the generator's error text, before it
        // tries to load anything.
        ASSERT_EQ(status_, 0) << error_;
        ASSERT_TRUE(model.Load(folder_->Path())) << model.error;
    }

    // The box of all the structure's nodes in model coordinates.
    BoundingBox Bounds(const std::string& entry) const {
        // Starts from an empty box and unites the world bounds of every scene node the entry
        // lists. The name must belong to an existing entry, because the entry is used without a
        // check.
        BoundingBox box = EmptyBox();
        for (RenderSceneNode* node : model.Entry(entry)->sceneNodes)
            UniteBox(box, WorldBounds(*node));
        return box;
    }
    // The midpoint of the two corners: a box from (0,0,0) to (10,20,30) has its centre at
    // (5,10,15).
    static Vec3 Centre(const BoundingBox& b) { return (b.min + b.max) * 0.5f; }

    // Owned by the suite: created in SetUpTestSuite and deleted in TearDownTestSuite.
    static TempDir* folder_;
    // The exit code of Run, where 0 means success.
    static int status_;
    static std::string error_;
    // Loaded from folder_ in every SetUp.
    ReadBack model;
};

TempDir* SampleBody::folder_ = nullptr;
// Starting at -1, which is not the success code 0, means SetUp fails unless Run actually returned
// 0.
int SampleBody::status_ = -1;
std::string SampleBody::error_;

// Checks the written model file with the checker, expecting exit code 0. It also requires that
// loading left no messages.
TEST_F(SampleBody, PassesTheModelCheckAndTheNodeListReader) {
    std::ostringstream out, err;
    EXPECT_EQ(RunCheck((folder_->Path() / "Torsanel.TND").string(), out, err), 0) << err.str();
    // The streamed text is produced only when the check fails, so front() is read only when there
    // is at least one message.
    EXPECT_TRUE(model.sink.messages.empty()) << model.sink.messages.front();
    // Every render node is named by some entry, so every pick finds a structure.
    std::map<std::string, int> bound;
    // Nodes are counted by name. A render node that no entry lists counts 0, and one listed by two
    // entries counts 2. Two render nodes that share a name also count 2, so both cases fail below.
    for (SceneSelectionNode* entry : model.tree->entries) {
        for (RenderSceneNode* node : entry->sceneNodes)
            ++bound[node->Name()];
    }
    for (RenderSceneNode* node : model.RenderNodes())
        EXPECT_EQ(bound[node->Name()], 1) << node->Name();
}

TEST_F(SampleBody, HasTheSkinSkeletonOrgansAndMuscles) {
    // 25 single structures, plus C3–C7, T1–T12 and L1–L5 from the loops, make 47 names. C1 and C2
    // appear only under their names Atlas and Axis.
    std::vector<std::string> names{"Skin",
                                   "Skull",
                                   "Mandible",
                                   "Atlas (C1)",
                                   "Axis (C2)",
                                   "Sacrum",
                                   "Coccyx",
                                   "Sternum",
                                   "Brain",
                                   "Spinal cord",
                                   "Heart",
                                   "Aorta",
                                   "Trachea and main bronchi",
                                   "Left lung",
                                   "Right lung",
                                   "Oesophagus",
                                   "Stomach",
                                   "Liver",
                                   "Spleen",
                                   "Small intestine",
                                   "Large intestine",
                                   "Left kidney",
                                   "Right kidney",
                                   "Urinary bladder",
                                   "Rectus abdominis"};
    for (int c = 3; c <= 7; ++c)
        names.push_back("Cervical vertebra C" + std::to_string(c));
    for (int t = 1; t <= 12; ++t)
        names.push_back("Thoracic vertebra T" + std::to_string(t));
    for (int l = 1; l <= 5; ++l)
        names.push_back("Lumbar vertebra L" + std::to_string(l));
    // 24 paired structures, plus ribs 1 to 12 below, make 36 pairs. The loop that follows turns
    // them into 72 Left/Right names, so 119 names are checked in all.
    std::vector<std::string> paired{"costal cartilages",
                                    "clavicle",
                                    "scapula",
                                    "humerus",
                                    "radius",
                                    "ulna",
                                    "carpal bones",
                                    "metacarpal bones",
                                    "phalanges of the hand",
                                    "hip bone",
                                    "femur",
                                    "patella",
                                    "tibia",
                                    "fibula",
                                    "tarsal bones",
                                    "metatarsal bones",
                                    "phalanges of the foot",
                                    "pectoralis major",
                                    "deltoid",
                                    "biceps brachii",
                                    "quadriceps femoris",
                                    "gastrocnemius",
                                    "gluteus maximus",
                                    "sternocleidomastoid"};
    for (int r = 1; r <= 12; ++r)
        paired.push_back("rib " + std::to_string(r));
    for (const std::string& p : paired) {
        names.push_back("Left " + p);
        names.push_back("Right " + p);
    }
    // Each name must have an entry, at least one scene node and an info page. The page file,
    // resolved relative to the model folder, must contain a heading.
    for (const std::string& name : names) {
        SceneSelectionNode* entry = model.Entry(name);
        ASSERT_NE(entry, nullptr) << name;
        EXPECT_FALSE(entry->sceneNodes.empty()) << name;
        ASSERT_TRUE(entry->HasInfoPage()) << name;
        EXPECT_NE(ReadText((folder_->Path() / entry->infoPage).string()).find("<h1>"), std::string::npos)
            << name;
    }
}

TEST_F(SampleBody, StandsAbout1700TallOnItsFeetFacingMinusY) {
    // The bounds of the whole tree are taken under the identity transform in drawing mode, so they
    // are in model coordinates.
    RenderContext query(Identity(), ModeDraw);
    const BoundingBox all = model.model.root->GetBounds(query);
    // The soles lie between z 0 and 15, and the top of the head lies at 1700 ± 20. The model is
    // centred on x: min.x mirrors max.x within 1 unit.
    EXPECT_GE(all.min.z, 0.0f);
    EXPECT_LE(all.min.z, 15.0f);
    EXPECT_NEAR(all.max.z, 1700.0f, 20.0f);
    EXPECT_NEAR(all.min.x, -all.max.x, 1.0f);
    // The front is -y: the sternum lies in front of the spine, the toes in front of the heels.
    EXPECT_LT(Centre(Bounds("Sternum")).y, Centre(Bounds("Thoracic vertebra T6")).y);
    EXPECT_LT(Bounds("Left phalanges of the foot").min.y, Bounds("Left tarsal bones").min.y);
    // The body's left is +x, and mirrored pairs lie opposite each other.
    EXPECT_GT(Centre(Bounds("Left humerus")).x, 0.0f);
    // Right structures are left ones mirrored in x, so their centres' x values are opposites
    // within 0.01.
    EXPECT_NEAR(Centre(Bounds("Right humerus")).x, -Centre(Bounds("Left humerus")).x, 0.01f);
    // The head is on top, the skull within the skin, the heart in the chest.
    EXPECT_GT(Centre(Bounds("Skull")).z, Centre(Bounds("Heart")).z);
    EXPECT_GT(Centre(Bounds("Heart")).z, Centre(Bounds("Urinary bladder")).z);
    const BoundingBox skin = Bounds("Skin"), skull = Bounds("Skull");
    // The skull must lie strictly inside the skin on the right side and at the top.
    EXPECT_GT(skull.min.x, skin.min.x);
    EXPECT_LT(skull.max.z, skin.max.z);
}

// Adds up the triangle count of each render node's mesh. A shape that is not a MeshShapeSceneNode
// makes the reference dynamic_cast throw std::bad_cast, and the test fails.
TEST_F(SampleBody, DrawsBetween300000And1000000Triangles) {
    std::size_t drawn = 0;
    for (RenderSceneNode* node : model.RenderNodes()) {
        drawn += dynamic_cast<const MeshShapeSceneNode&>(*node->GetShape()).Data().triangles.size();
    }
    EXPECT_GE(drawn, 300000u);
    EXPECT_LE(drawn, 1000000u);
}

TEST_F(SampleBody, EveryStructureFacesOutward) {
    // The viewer culls back faces: a structure wound inside out would show its inside. Under a
    // mirroring placement the viewer culls the other side, so the mesh's own winding is what counts.
    for (SceneSelectionNode* entry : model.tree->entries) {
        // Signed volumes are added over all the nodes of one entry, so the sign is judged for the
        // structure as a whole. The mesh data is copied into a SourceMesh so that the shared
        // SignedVolume can be used.
        double volume = 0.0;
        for (RenderSceneNode* node : entry->sceneNodes) {
            const MeshData& d = dynamic_cast<const MeshShapeSceneNode&>(*node->GetShape()).Data();
            SourceMesh mesh;
            mesh.positions = d.positions;
            for (const Triangle& t : d.triangles)
                mesh.triangles.push_back({t.a, t.b, t.c});
            volume += SignedVolume(mesh);
        }
        EXPECT_GT(volume, 0.0) << entry->GetName();
    }
}

// Walks depth first through every child, and also descends into entries themselves, so entries
// nested under other entries are collected too.
void EntriesUnder(const ISelectionNode& folder, std::set<const SceneSelectionNode*>& out) {
    for (std::uint32_t i = 0; i < folder.GetChildCount(); ++i) {
        const ISelectionNode* child = folder.GetChild(i);
        if (auto* entry = dynamic_cast<const SceneSelectionNode*>(child))
            out.insert(entry);
        EntriesUnder(*child, out);
    }
}

// The "Muscles" folder must exist and contain at least one entry. Every node of an entry under it
// must start hidden, and every other node visible.
TEST_F(SampleBody, MusclesStartHiddenAndEverythingElseShown) {
    const ISelectionNode* muscles = FolderAt(*model.tree, "Muscles");
    ASSERT_NE(muscles, nullptr);
    std::set<const SceneSelectionNode*> hidden;
    EntriesUnder(*muscles, hidden);
    EXPECT_FALSE(hidden.empty());
    for (SceneSelectionNode* entry : model.tree->entries) {
        for (RenderSceneNode* node : entry->sceneNodes)
            EXPECT_EQ(node->visible, !hidden.contains(entry)) << node->Name();
    }
}

// The fixture's model was loaded before the shader type was registered, so a second ReadBack is
// loaded here. In it, exactly the nodes whose names start with "Skin" carry a shader material, and
// that material is an ARB vertex program using the model-view-projection matrix.
TEST_F(SampleBody, SkinIsTranslucentWhereVertexProgramsExist) {
    RegisterAvailableShaderType();
    ReadBack withPrograms;
    ASSERT_TRUE(withPrograms.Load(folder_->Path())) << withPrograms.error;
    for (RenderSceneNode* node : withPrograms.RenderNodes()) {
        auto* shader = dynamic_cast<ShaderSceneNode*>(node->GetMaterial());
        EXPECT_EQ(shader != nullptr, node->Name().starts_with("Skin")) << node->Name();
        if (shader) {
            EXPECT_TRUE(shader->Program().starts_with("!!ARBvp1.0\n"));
            EXPECT_NE(shader->Program().find("state.matrix.mvp"), std::string::npos);
            EXPECT_TRUE(shader->Program().ends_with("END\n"));
        }
    }
}

// Each bitmap holds 3 bytes per pixel, and there is one texture triangle for each triangle. At
// least one bitmap needs a row width that is not a multiple of 4 bytes: width 5 gives 15 bytes per
// row, while width 4 gives 12.
TEST_F(SampleBody, EveryStructureIsTexturedSomeWithUnalignedRows) {
    bool unaligned = false;
    for (RenderSceneNode* node : model.RenderNodes()) {
        auto* bitmap = dynamic_cast<RGBBitmapMaterialSceneNode*>(node->GetMaterial());
        ASSERT_NE(bitmap, nullptr) << node->Name();
        EXPECT_EQ(bitmap->Pixels().size(), std::size_t{bitmap->Width()} * bitmap->Height() * 3);
        unaligned = unaligned || (bitmap->Width() * 3) % 4 != 0;
        const MeshData& d = dynamic_cast<const MeshShapeSceneNode&>(*node->GetShape()).Data();
        EXPECT_EQ(d.texTriangles.size(), d.triangles.size()) << node->Name();
    }
    EXPECT_TRUE(unaligned);
}

// A second run into a fresh folder must produce the same bytes in the model, the node list, the
// start page, the help page and one info page.
TEST_F(SampleBody, IsTheSameOnEveryRun) {
    TempDir again;
    std::ostringstream out, err;
    ASSERT_EQ(sample::SampleBody::Run(again.Path().string(), out, err), 0) << err.str();
    for (const char* file :
         {"Torsanel.TND", "NodeTree.txt", "Torsanel.html", "Help/index.html", "Pages/femur.html"}) {
        EXPECT_EQ(ReadText(again.File(file)), ReadText((folder_->Path() / file).string())) << file;
    }
}

// Each phrase is searched for with case-sensitive find, so capitalisation matters: "Pan" and
// "wheel" must appear exactly as written.
TEST_F(SampleBody, StartPageExplainsTheViewer) {
    const std::string start = ReadText((folder_->Path() / "Torsanel.html").string());
    for (const char* words : {"left mouse button", "wheel", "Pan", "Hide Others", "Show All", "search field",
                              "check boxes", "Cross Section", "Visible Set", "Help/index.html"}) {
        EXPECT_NE(start.find(words), std::string::npos) << words;
    }
}

} // namespace
} // namespace torsanel::test

namespace torsanel::test {
namespace {

// The search of the viewer on the sample body, through the find command: what a person types and
// what must come first, with the other names the model tool wrote beside it.
TEST_F(SampleBody, FindsTheBestMatchFirst) {
    // Each pair is a typed query and the name that must fill the first output line. "FEMUR" shows
    // that case is ignored. "femur" and "rib" show that Left comes before Right when no side is
    // typed. "cor" and "hepar" reach structures through their other names.
    const std::pair<const char*, const char*> cases[] = {
        {"oesophagus", "Oesophagus"},
        {"esophagus", "Oesophagus"},
        {"gullet", "Oesophagus"},
        {"femur left", "Left femur"},
        {"FEMUR", "Left femur"},
        {"T5", "Thoracic vertebra T5"},
        {"T1", "Thoracic vertebra T1"},
        {"fifth thoracic vertebra", "Thoracic vertebra T5"},
        {"C1", "Atlas (C1)"},
        {"C2", "Axis (C2)"},
        {"L3", "Lumbar vertebra L3"},
        {"rib 2", "Left rib 2"},
        {"rib", "Left rib 1"},
        {"right second rib", "Right rib 2"},
        {"collar bone", "Left clavicle"},
        {"kneecap right", "Right patella"},
        {"cor", "Heart"},
        {"hepar", "Liver"},
        {"bronchi", "Trachea and main bronchi"},
        {"wrist bones", "Left carpal bones"},
        {"shin", "Left tibia"},
    };
    for (const auto& [typed, first] : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(RunFind(folder_->Path().string(), {typed}, out, err), 0) << typed << ": " << err.str();
        // The text up to the first newline; if there is no newline, substr to npos takes the whole
        // output.
        EXPECT_EQ(out.str().substr(0, out.str().find('\n')), first) << typed;
        EXPECT_TRUE(err.str().empty()) << err.str();
    }
}

// No match gives exit code 1, and a folder without the model file gives 2, with an error that
// names that file. The same streams are reused across both calls, so an empty output at the end
// shows that neither call printed anything.
TEST_F(SampleBody, FindAnswersOneForNothingAndTwoForNoModel) {
    std::ostringstream out, err;
    EXPECT_EQ(RunFind(folder_->Path().string(), {"xyzzy"}, out, err), 1);
    EXPECT_TRUE(out.str().empty());
    TempDir empty;
    EXPECT_EQ(RunFind(empty.Path().string(), {"heart"}, out, err), 2);
    EXPECT_NE(err.str().find("Torsanel.TND"), std::string::npos) << err.str();
    EXPECT_TRUE(out.str().empty());
}

} // namespace
} // namespace torsanel::test
