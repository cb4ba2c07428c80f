// "build": one small manifest per feature, built into a folder and read back as the viewer reads it.
#include "ModelTestSupport.h"

#include "ManifestBuilder.h"
#include "ModelInfo.h"

#include "scene/ChoiceSceneNode.h"
#include "scene/MeshShapeSceneNode.h"
#include "scene/NonRenderSceneNode.h"
#include "scene/RGBBitmapMaterialSceneNode.h"
#include "scene/RenderContext.h"
#include "scene/ShaderSceneNode.h"
#include "search/TextDecoding.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace torsanel::test {
namespace {

// Every test gets a fresh temporary folder, an errors stream that collects the builder's reports,
// and a ReadBack. RegisterPlainTypes runs before and after each test, so a test that calls
// RegisterAvailableShaderType still leaves the next one starting from the same registration.
class ManifestBuild : public ::testing::Test {
  protected:
    void SetUp() override { RegisterPlainTypes(); }
    void TearDown() override { RegisterPlainTypes(); }

    // Writes the manifest beside the meshes and builds it into out/.
    int Build(const std::string& manifest) {
        WriteText(dir.File("model.json"), manifest);
        std::ostringstream out;
        // Normal output goes to a local stream and is dropped. Errors keep accumulating in the
        // fixture's stream, which is why the looping tests clear it with errors.str("") before
        // each build.
        const int status = ManifestBuilder::Run(dir.File("model.json"), dir.File("out"), out, errors);
        return status;
    }

    // Builds, checks the model as the check command does, and reads it back.
    void BuildAndRead(const std::string& manifest) {
        // A failed ASSERT in a helper only returns from the helper, so the calling test body keeps
        // running after it.
        ASSERT_EQ(Build(manifest), 0) << errors.str();
        std::ostringstream out, err;
        ASSERT_EQ(RunCheck(dir.File("out/Torsanel.TND"), out, err), 0) << err.str();
        ASSERT_TRUE(model.Load(dir.Path() / "out")) << model.error;
        // Google Test streams the message only when the assertion fails, so front() is read only
        // when the list is not empty.
        ASSERT_TRUE(model.sink.messages.empty()) << model.sink.messages.front();
    }

    TempDir dir;
    std::ostringstream errors;
    ReadBack model;
};

TEST_F(ManifestBuild, MirroredInstanceSharesOneMesh) {
    // The expectations below put this cube at ±10 about its centre. Moved by (60, 0, 1000), it
    // spans x 50..70 and z 990..1010, so the left min is (50, -10, 990). Mirrored in x it spans
    // -70..-50, and the z translate of -20 turns 990..1010 into 970..990.
    SourceMesh kidney = CubeMesh(10);
    for (Vec3& p : kidney.positions)
        p = p + Vec3{60, 0, 1000};
    WriteText(dir.File("meshes/kidney.obj"), ObjText(kidney));
    // The two colours are the same colour in two notations: decimal [150, 60, 50] and hex 96 3c
    // 32.
    BuildAndRead(R"({"structures": [
        {"name": "Left kidney", "mesh": "meshes/kidney.obj", "color": [150, 60, 50]},
        {"name": "Right kidney", "mesh": "meshes/kidney.obj", "color": "#963c32", "mirror": "x",
         "translate": [0, 0, -20]}]})");
    RenderSceneNode* left = model.Render("Left kidney");
    RenderSceneNode* right = model.Render("Right kidney");
    ASSERT_TRUE(left && right);
    // The shared shape pointer shows that one mesh file, used twice, becomes a single mesh node.
    EXPECT_EQ(left->GetShape(), right->GetShape());
    RenderContext query(Identity(), ModeDraw);
    // Mirroring makes the world transform's determinant negative, while the plain instance keeps
    // it positive.
    EXPECT_GT(Determinant(left->GetWorldTransform(query)), 0.0f);
    EXPECT_LT(Determinant(right->GetWorldTransform(query)), 0.0f);
    const BoundingBox l = WorldBounds(*left), r = WorldBounds(*right);
    EXPECT_EQ(l.min, (Vec3{50, -10, 990}));
    EXPECT_EQ(r.min, (Vec3{-70, -10, 970}));
    EXPECT_EQ(r.max, (Vec3{-50, 10, 990}));
    // Meshes and materials are definitions, never drawn where they stand.
    auto* mesh = dynamic_cast<MeshShapeSceneNode*>(left->GetShape());
    ASSERT_NE(mesh, nullptr);
    EXPECT_NE(dynamic_cast<NonRenderSceneNode*>(mesh->GetParent()), nullptr);
    EXPECT_EQ(mesh->Data().positions.size(), 8u);
}

TEST_F(ManifestBuild, TranslucentStructureIsAChoiceWithTheTexturedFallback) {
    // A single triangle in ASCII STL is enough to build a structure.
    WriteText(dir.File("skin.stl"),
              "solid skin\n"
              "facet normal 0 0 1\n outer loop\n  vertex 0 0 0\n  vertex 1 0 0\n  vertex 0 1 0\n"
              " endloop\nendfacet\nendsolid skin\n");
    BuildAndRead(R"({"structures": [{"name": "Skin", "mesh": "skin.stl", "color": [230, 190, 160],
        "material": "translucent", "opacity": 0.25, "texture": "speckle"}]})");
    RenderSceneNode* skin = model.Render("Skin");
    ASSERT_NE(skin, nullptr);
    // Without vertex programs the choice gives the textured material.
    auto* bitmap = dynamic_cast<RGBBitmapMaterialSceneNode*>(skin->GetMaterial());
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->GetColor(), (IMaterialSceneNode::Color{230, 190, 160}));
    // The bitmap uses three bytes per pixel, RGB with no alpha.
    EXPECT_EQ(bitmap->Pixels().size(), std::size_t{bitmap->Width()} * bitmap->Height() * 3);
    // The textured fallback needs texture coordinates, so the mesh must carry texTriangles.
    EXPECT_FALSE(dynamic_cast<const MeshShapeSceneNode&>(*skin->GetShape()).Data().texTriangles.empty());

    // With them, the same file gives the vertex program first.
    RegisterAvailableShaderType();
    // A new ReadBack reads the same out folder again; nothing is rebuilt, and only the registered
    // types differ.
    ReadBack withPrograms;
    ASSERT_TRUE(withPrograms.Load(dir.Path() / "out")) << withPrograms.error;
    auto* shader = dynamic_cast<ShaderSceneNode*>(withPrograms.Render("Skin")->GetMaterial());
    ASSERT_NE(shader, nullptr);
    EXPECT_TRUE(shader->Program().starts_with("!!ARBvp1.0"));
    // The opacity of 0.25 appears in the program text written with three decimals.
    EXPECT_NE(shader->Program().find("0.250"), std::string::npos);
    EXPECT_TRUE(shader->Program().ends_with("END\n"));
}

TEST_F(ManifestBuild, SplitsAMeshOverTheIndexLimitIntoNodesOfOneStructure) {
    // The test asks only that the sheet be split into at least two nodes. Each node stays within
    // 65536 positions. The triangle counts add up to the source's, so none are lost or repeated,
    // and the united bounds still cover 0..300 in x and y, flat in z.
    const SourceMesh grid = GridMesh(300, 300.0f);
    WriteText(dir.File("grid.obj"), ObjText(grid));
    BuildAndRead(R"({"structures": [{"name": "Sheet", "mesh": "grid.obj", "color": [1, 2, 3]}]})");
    SceneSelectionNode* sheet = model.Entry("Sheet");
    ASSERT_NE(sheet, nullptr);
    ASSERT_GE(sheet->sceneNodes.size(), 2u);
    EXPECT_EQ(sheet->sceneNodes[0]->Name(), "Sheet");
    // Only the first part keeps the plain name; later parts get a number in brackets.
    EXPECT_EQ(sheet->sceneNodes[1]->Name(), "Sheet (2)");
    std::size_t triangles = 0;
    BoundingBox all = EmptyBox();
    for (RenderSceneNode* node : sheet->sceneNodes) {
        const MeshData& d = dynamic_cast<const MeshShapeSceneNode&>(*node->GetShape()).Data();
        EXPECT_LE(d.positions.size(), 65536u);
        triangles += d.triangles.size();
        UniteBox(all, WorldBounds(*node));
    }
    EXPECT_EQ(triangles, grid.triangles.size());
    EXPECT_EQ(all.min, (Vec3{0, 0, 0}));
    EXPECT_EQ(all.max, (Vec3{300, 300, 0}));
}

TEST_F(ManifestBuild, HiddenStructureStartsHiddenAndTheOthersShown) {
    WriteText(dir.File("cube.obj"), ObjText(CubeMesh(1)));
    BuildAndRead(R"({"structures": [
        {"name": "Muscle", "mesh": "cube.obj", "color": [200, 40, 40], "hidden": true, "folder": "Muscles"},
        {"name": "Bone", "mesh": "cube.obj", "color": [230, 220, 200]}]})");
    // "hidden" sets the starting visibility of that structure alone; the structure without the key
    // starts visible.
    EXPECT_FALSE(model.Render("Muscle")->visible);
    EXPECT_TRUE(model.Render("Bone")->visible);
}

TEST_F(ManifestBuild, StructureInTwoFoldersStandsInBoth) {
    WriteText(dir.File("cube.obj"), ObjText(CubeMesh(1)));
    WriteText(dir.File("sacrum.html"), "<html><body><p>Sacrum</p></body></html>");
    BuildAndRead(R"({"title": "Pelvis", "structures": [
        {"name": "Sacrum", "mesh": "cube.obj", "color": [230, 220, 200],
         "folders": ["Skeleton.Vertebral column", "Skeleton.Pelvis"],
         "page": "Pages/sacrum.html", "pageSource": "sacrum.html"},
        {"name": "Coccyx", "mesh": "cube.obj", "color": [230, 220, 200], "folder": "Skeleton.Pelvis",
         "page": "Pages/coccyx.html", "description": "The tailbone & <its> parts."}]})");
    // Folder paths use dots as separators, and a structure listed in two folders appears as a
    // child of each. In Skeleton.Pelvis the children keep manifest order, Sacrum before Coccyx.
    EXPECT_EQ(ChildNames(*FolderAt(*model.tree, "Skeleton.Vertebral column")),
              (std::vector<std::string>{"Sacrum"}));
    EXPECT_EQ(ChildNames(*FolderAt(*model.tree, "Skeleton.Pelvis")),
              (std::vector<std::string>{"Sacrum", "Coccyx"}));
    EXPECT_EQ(model.Entry("Sacrum")->infoPage, "Pages/sacrum.html");
    // A pageSource file is copied byte for byte, while a description goes into a generated page
    // with &, < and > escaped.
    EXPECT_EQ(ReadText(dir.File("out/Pages/sacrum.html")), "<html><body><p>Sacrum</p></body></html>");
    EXPECT_NE(ReadText(dir.File("out/Pages/coccyx.html")).find("The tailbone &amp; &lt;its&gt; parts."),
              std::string::npos);
    EXPECT_NE(ReadText(dir.File("out/Torsanel.html")).find("<title>Pelvis</title>"), std::string::npos);
    EXPECT_NE(ReadText(dir.File("out/Help/index.html")).find("Hide Others"), std::string::npos);
    // The title names the model for people, in the view files saved on it.
    EXPECT_EQ(ReadText(dir.File("out/ModelName.txt")), "Pelvis\n");
}

TEST_F(ManifestBuild, WeldsCornersThatFilesRepeat) {
    // STL repeats every corner; welded, a cube has its eight positions and smooth sharing again.
    std::ostringstream stl;
    // Twelve triangles of three corners each give 36 vertex lines, with each corner repeated
    // wherever its triangles meet.
    stl << "solid cube\n";
    const SourceMesh cube = CubeMesh(1);
    for (const IndexTriangle& t : cube.triangles) {
        stl << "facet normal 0 0 0\n outer loop\n";
        for (std::uint32_t i : {t.a, t.b, t.c}) {
            stl << "  vertex " << cube.positions[i].x << ' ' << cube.positions[i].y << ' '
                << cube.positions[i].z << '\n';
        }
        stl << " endloop\nendfacet\n";
    }
    stl << "endsolid cube\n";
    WriteText(dir.File("cube.stl"), stl.str());
    // A scale of 10 applied to the cube used here makes the world maximum (10, 10, 10).
    BuildAndRead(
        R"({"structures": [{"name": "Cube", "mesh": "cube.stl", "color": [9, 9, 9], "scale": 10}]})");
    const MeshData& d = dynamic_cast<const MeshShapeSceneNode&>(*model.Render("Cube")->GetShape()).Data();
    // Welding brings the 36 corners back to 8 positions and keeps all 12 triangles.
    EXPECT_EQ(d.positions.size(), 8u);
    EXPECT_EQ(d.triangles.size(), 12u);
    EXPECT_EQ(WorldBounds(*model.Render("Cube")).max, (Vec3{10, 10, 10}));
}

struct BadManifest {
    const char* what;
    const char* structure; // the one structure's JSON, or a whole manifest when it starts with '!'
    const char* message;
};

// One rule for every structure name, from the manifest or from a mesh file: at most 509 bytes (a node
// list line holds 511), refused with the start of the name cut before a whole character.
TEST_F(ManifestBuild, NamesFollowOneRuleCountedInBytesWhereverTheyComeFrom) {
    WriteText(dir.File("cube.obj"), ObjText(CubeMesh(1)));
    std::string liver;
    for (int i = 0; i < 509; ++i)
        liver += "\u809D"; // 肝, three bytes
    const std::string cube = ObjText(CubeMesh(1));
    // status is the builder's expected exit code: 0 when it builds, 1 when it refuses.
    struct {
        const char* what;
        std::function<std::string()> manifest;
        int status;
    } const cases[] = {
        {"509 bytes in the manifest",
         [] {
             return R"({"structures": [{"name": ")" + std::string(509, 'n') + R"(", "mesh": "cube.obj"}]})";
         },
         0},
        {"510 bytes in the manifest",
         [] {
             return R"({"structures": [{"name": ")" + std::string(510, 'n') + R"(", "mesh": "cube.obj"}]})";
         },
         1},
        {"169 three-byte characters",
         [&] {
             // 169 three-byte characters make 507 bytes, under the limit. The full 509 characters
             // make 1527 bytes, far over it.
             return R"({"structures": [{"name": ")" + liver.substr(0, 169 * 3) +
                    R"(", "mesh": "cube.obj"}]})";
         },
         0},
        {"509 three-byte characters",
         [&] { return R"({"structures": [{"name": ")" + liver + R"(", "mesh": "cube.obj"}]})"; }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case clears errors and removes out, so one case's output and messages cannot
        // satisfy the next.
        errors.str("");
        std::filesystem::remove_all(dir.File("out"));
        EXPECT_EQ(Build(c.manifest()), c.status) << errors.str();
        if (c.status == 0)
            continue;
        EXPECT_NE(errors.str().find("is longer than 509 bytes"), std::string::npos) << errors.str();
        // The refusal quotes the start of the name, and that quote must stay valid UTF-8, so the
        // cut may not split a three-byte character.
        EXPECT_TRUE(IsValidUtf8(errors.str())) << "a character cut in half";
    }
    // Names from an OBJ file: 600, 1,000 and 2,000 bytes (Assimp drops names from 1,024 bytes on, which
    // once named the structure after the file) are all refused the same way; two are never merged.
    for (const std::size_t length : {std::size_t{600}, std::size_t{1000}, std::size_t{2000}}) {
        SCOPED_TRACE(length);
        errors.str("");
        std::filesystem::remove_all(dir.File("out"));
        // Two objects with different names of equal length each precede the same cube, so the file
        // holds two named objects.
        WriteText(dir.File("nodes.obj"), "o " + std::string(length, 'a') + "\n" + cube + "o " +
                                             std::string(length, 'b') + "\n" + cube);
        EXPECT_EQ(Build(R"({"structures": ["nodes.obj"]})"), 1);
        EXPECT_NE(errors.str().find("nodes.obj"), std::string::npos) << errors.str();
        EXPECT_NE(errors.str().find("is longer than 509 bytes"), std::string::npos) << errors.str();
        // A refused build leaves no out folder behind.
        EXPECT_FALSE(std::filesystem::exists(dir.Path() / "out"));
    }
}

// Adds the BadManifest parameter to the same fixture, so each case gets its own folder and the
// same type registration reset.
class RefusedManifest : public ManifestBuild, public ::testing::WithParamInterface<BadManifest> {};

TEST_P(RefusedManifest, FailsWithItsReasonAndWritesNothing) {
    WriteText(dir.File("cube.obj"), ObjText(CubeMesh(1)));
    // A leading '!' means the rest is the whole manifest. Otherwise the text is wrapped in a
    // structures list, so two_pages_one_file, which holds two objects separated by a comma,
    // becomes a list of two.
    const std::string text = GetParam().structure[0] == '!'
                                 ? std::string(GetParam().structure + 1)
                                 : std::string(R"({"structures": [)") + GetParam().structure + "]}";
    EXPECT_EQ(Build(text), 1);
    EXPECT_NE(errors.str().find(GetParam().message), std::string::npos) << errors.str();
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "out"));
    // From dir/out, both "../x.html" and "Pages/../../x.html" resolve to dir/x.html, so this check
    // shows that an escaping page was not written even outside out.
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "x.html"));
}

// Each instance is named from what, so these names must stay unique and use only letters, digits
// and underscores. Messages match as substrings, so each case gives only the distinctive part of
// its error. front_along_default_up and default_units_unknown set up or units at manifest level,
// so those defaults are checked too.
INSTANTIATE_TEST_SUITE_P(
    Manifests, RefusedManifest,
    ::testing::Values(
        BadManifest{"page_leading_out",
                    R"({"name": "A", "mesh": "cube.obj", "color": [1,2,3], "page": "../x.html"})",
                    "leads outside the output folder"},
        BadManifest{"page_inside_then_out",
                    R"({"name": "A", "mesh": "cube.obj", "color": [1,2,3], "page": "Pages/../../x.html"})",
                    "leads outside the output folder"},
        BadManifest{"absolute_page",
                    R"({"name": "A", "mesh": "cube.obj", "color": [1,2,3], "page": "/tmp/x.html"})",
                    "absolute path"},
        BadManifest{"name_with_line_break", R"({"name": "Left\nlung", "mesh": "cube.obj", "color": [1,2,3]})",
                    "structures[0].name"},
        BadManifest{"empty_name", R"({"name": "", "mesh": "cube.obj", "color": [1,2,3]})", "is empty"},
        BadManifest{"misspelt_key",
                    R"({"name": "A", "mesh": "cube.obj", "colour": [1,2,3], "color": [1,2,3]})",
                    "structures[0].colour: is not a known key"},
        BadManifest{"missing_mesh_file", R"({"name": "A", "mesh": "nowhere.obj", "color": [1,2,3]})",
                    "nowhere.obj"},
        BadManifest{"no_mesh", R"({"name": "A", "color": [1,2,3]})", "structures[0].mesh: is missing"},
        BadManifest{"colour_out_of_range", R"({"name": "A", "mesh": "cube.obj", "color": [1,2,300]})",
                    "0 to 255"},
        BadManifest{"opacity_on_opaque",
                    R"({"name": "A", "mesh": "cube.obj", "color": [1,2,3], "opacity": 0.5})", "translucent"},
        BadManifest{"unknown_texture",
                    R"({"name": "A", "mesh": "cube.obj", "color": [1,2,3], "texture": "wood"})",
                    "structures[0].texture"},
        BadManifest{"bad_mirror", R"({"name": "A", "mesh": "cube.obj", "color": [1,2,3], "mirror": "w"})",
                    "structures[0].mirror"},
        BadManifest{
            "two_pages_one_file",
            R"({"name": "A", "mesh": "cube.obj", "color": [1,2,3], "page": "p.html", "description": "a"},
                       {"name": "B", "mesh": "cube.obj", "color": [1,2,3], "page": "p.html", "description": "b"})",
            "two different files"},
        BadManifest{"page_over_the_model",
                    R"({"name": "A", "mesh": "cube.obj", "color": [1,2,3], "page": "Torsanel.TND"})",
                    "writes itself"},
        BadManifest{"not_json", "!{\"structures\": [", "not valid JSON"},
        BadManifest{"no_structures", "!{\"title\": \"x\"}", "manifest.structures: is missing"},
        BadManifest{"nothing", "!{}", "manifest.structures: is missing"},
        BadManifest{"empty_structures", "!{\"structures\": []}", "manifest.structures: is empty"},
        BadManifest{"structures_not_a_list", "!{\"structures\": {}}", "must be a list"},
        BadManifest{"doubled_dot_in_folder",
                    R"({"name": "A", "mesh": "cube.obj", "folder": "Organs..Heart"})",
                    "structures[0].folder: \"Organs..Heart\" has an empty folder name"},
        BadManifest{"trailing_dot_in_folder", R"({"name": "A", "mesh": "cube.obj", "folders": ["Organs."]})",
                    "empty folder name"},
        BadManifest{"unknown_up", R"({"name": "A", "mesh": "cube.obj", "up": "north"})", "structures[0].up"},
        BadManifest{"front_along_up", R"({"name": "A", "mesh": "cube.obj", "up": "y", "front": "-y"})",
                    "structures[0].front: must be at right angles to up"},
        BadManifest{"front_along_default_up",
                    "!{\"up\": \"x\", \"structures\": [{\"mesh\": \"cube.obj\", \"front\": \"x\"}]}",
                    "structures[0]: up and front must be different axes"},
        BadManifest{"unknown_unit", R"({"name": "A", "mesh": "cube.obj", "units": "ft"})",
                    "structures[0].units"},
        BadManifest{"negative_units", R"({"name": "A", "mesh": "cube.obj", "units": -1})",
                    "structures[0].units"},
        BadManifest{"units_and_scale", R"({"name": "A", "mesh": "cube.obj", "units": "m", "scale": 1000})",
                    "structures[0].scale"},
        BadManifest{"default_units_unknown", "!{\"units\": \"yd\", \"structures\": [\"cube.obj\"]}",
                    "manifest.units"},
        BadManifest{"page_for_every_node", R"({"mesh": "cube.obj", "page": "p.html", "description": "x"})",
                    "structures[0].page: needs a name"},
        BadManifest{"mesh_error_names_the_structure", R"({"name": "Liver", "mesh": "nowhere.obj"})",
                    "structures[0] \"Liver\": cannot read the mesh file"},
        BadManifest{"exclude_not_texts", R"({"mesh": "cube.obj", "exclude": [1]})", "structures[0].exclude"}),
    [](const auto& test) { return std::string(test.param.what); });

} // namespace
} // namespace torsanel::test
