// "build" on files made elsewhere: glTF in metres with +y up and named nodes, OBJ in millimetres with
// +z up; the model always comes out in millimetres, +z up, facing -y, with the body's left at +x.
#include "GltfWriter.h"
#include "ModelTestSupport.h"

#include "ManifestBuilder.h"
#include "SourceFrame.h"

#include "scene/MeshShapeSceneNode.h"
#include "scene/RGBBitmapMaterialSceneNode.h"
#include "scene/RenderContext.h"

#include <gtest/gtest.h>

#include <sstream>

namespace torsanel::test {
namespace {

namespace fs = std::filesystem;

class ForeignModel : public ::testing::Test {
  protected:
    void SetUp() override { RegisterPlainTypes(); }

    int Build(const std::string& manifest) {
        WriteText(dir.Path() / "model.json", manifest);
        std::ostringstream out;
        errors.str("");
        return ManifestBuilder::Run(dir.Path() / "model.json", dir.Path() / "out", out, errors);
    }

    void BuildAndRead(const std::string& manifest) {
        ASSERT_EQ(Build(manifest), 0) << errors.str();
        ASSERT_TRUE(model.Load(dir.Path() / "out")) << model.error;
        ASSERT_TRUE(model.sink.messages.empty()) << model.sink.messages.front();
    }

    // The box of a structure in model coordinates, in whole millimetres.
    BoundingBox Bounds(const std::string& name) {
        RenderSceneNode* node = model.Render(name);
        EXPECT_NE(node, nullptr) << name;
        if (!node)
            return EmptyBox();
        BoundingBox b = WorldBounds(*node);
        for (float* v : {&b.min.x, &b.min.y, &b.min.z, &b.max.x, &b.max.y, &b.max.z})
            *v = std::round(*v);
        return b;
    }

    IMaterialSceneNode::Color ColorOf(const std::string& name) {
        auto* material = dynamic_cast<RGBBitmapMaterialSceneNode*>(model.Render(name)->GetMaterial());
        return material ? material->GetColor() : IMaterialSceneNode::Color{};
    }

    // The volume a structure's surface encloses with its placement applied: positive when its
    // triangles face outward.
    double Volume(const std::string& name) {
        RenderSceneNode* node = model.Render(name);
        const MeshData& d = dynamic_cast<const MeshShapeSceneNode&>(*node->GetShape()).Data();
        RenderContext query(Identity(), ModeDraw);
        const Matrix34 m = node->GetWorldTransform(query);
        SourceMesh mesh;
        for (const Vec3& p : d.positions)
            mesh.positions.push_back(TransformPoint(m, p));
        for (const Triangle& t : d.triangles) {
            mesh.triangles.push_back({t.a, t.b, t.c});
            if (Determinant(m) < 0.0f)
                std::swap(mesh.triangles.back().b, mesh.triangles.back().c);
        }
        return SignedVolume(mesh);
    }

    std::vector<std::string> StructureNames() {
        std::vector<std::string> names;
        for (SceneSelectionNode* entry : model.tree->entries)
            names.push_back(entry->GetName());
        return names;
    }

    TempDir dir;
    std::ostringstream errors;
    ReadBack model;
};

TEST_F(ForeignModel, GltfFileTakenAsItComesStandsUprightInMillimetres) {
    for (const bool binary : {true, false}) {
        SCOPED_TRACE(binary ? "glb" : "gltf");
        const std::string file = binary ? "body.glb" : "body.gltf";
        if (binary)
            GltfTestBody().WriteGlb(dir.Path() / file);
        else
            GltfTestBody().WriteGltf(dir.Path() / file);
        BuildAndRead(R"({"structures": [{"mesh": ")" + file + R"(", "exclude": "Title*"}]})");
        // One structure per named node, in the file's order; the title left out.
        EXPECT_EQ(StructureNames(), (std::vector<std::string>{"Trunk", "Head", "Left leg", "Right leg",
                                                              "Left kidney", "Right kidney", "Nose"}));
        // From metres, +y up, front +z: millimetres, +z up, front -y.
        EXPECT_EQ(Bounds("Left leg").min, (Vec3{20, -80, 0}));
        EXPECT_EQ(Bounds("Head").max, (Vec3{100, 100, 1750}));
        EXPECT_EQ(Bounds("Nose").min, (Vec3{-20, -150, 1620}));
        EXPECT_EQ(Bounds("Nose").max, (Vec3{20, -90, 1680}));
        // The left kidney stays on the body's left (+x); the right one is its mirror image, from the
        // same mesh, and still faces outward.
        EXPECT_EQ(Bounds("Left kidney").min, (Vec3{10, 120, 1040}));
        EXPECT_EQ(Bounds("Left kidney").max, (Vec3{90, 180, 1160}));
        EXPECT_EQ(Bounds("Right kidney").min, (Vec3{-90, 120, 1040}));
        EXPECT_EQ(Bounds("Right kidney").max, (Vec3{-10, 180, 1160}));
        EXPECT_GT(Volume("Left kidney"), 0.0);
        EXPECT_NEAR(Volume("Right kidney"), Volume("Left kidney"), 1.0);
        EXPECT_GT(Volume("Trunk"), 0.0);
        // Colours from the materials, turned from glTF's linear values into screen values.
        EXPECT_EQ(ColorOf("Left kidney"), (IMaterialSceneNode::Color{255, 89, 0}));
        EXPECT_EQ(ColorOf("Right kidney"), (IMaterialSceneNode::Color{255, 89, 0}));
        EXPECT_EQ(ColorOf("Left leg"), (IMaterialSceneNode::Color{89, 89, 203}));
        EXPECT_EQ(errors.str(), "");
    }
}

TEST_F(ForeignModel, NodesTakenByNameWithTheManifestsOwnColourAndFolder) {
    GltfTestBody().WriteGlb(dir.Path() / "body.glb");
    BuildAndRead(R"({"structures": [
        {"mesh": "body.glb", "node": "Right kidney", "folder": "Organs.Urinary"},
        {"name": "Nose tip", "mesh": "body.glb", "node": "Nose", "color": "#102030"},
        {"mesh": "body.glb", "exclude": ["Title text", "*kidney", "Nose", "?ead"], "folder": "Body",
         "color": [1, 2, 3], "hidden": true}]})");
    EXPECT_EQ(StructureNames(),
              (std::vector<std::string>{"Right kidney", "Nose tip", "Trunk", "Left leg", "Right leg"}));
    EXPECT_EQ(Bounds("Right kidney").min, (Vec3{-90, 120, 1040}));
    EXPECT_GT(Volume("Right kidney"), 0.0);
    EXPECT_EQ(ColorOf("Right kidney"), (IMaterialSceneNode::Color{255, 89, 0}));
    EXPECT_EQ(Bounds("Nose tip").min, (Vec3{-20, -150, 1620}));
    EXPECT_EQ(ColorOf("Nose tip"), (IMaterialSceneNode::Color{0x10, 0x20, 0x30}));
    EXPECT_EQ(ColorOf("Left leg"), (IMaterialSceneNode::Color{1, 2, 3}));
    EXPECT_FALSE(model.Render("Trunk")->visible);
    EXPECT_EQ(ChildNames(*FolderAt(*model.tree, "Body")),
              (std::vector<std::string>{"Trunk", "Left leg", "Right leg"}));
    EXPECT_EQ(ChildNames(*FolderAt(*model.tree, "Organs.Urinary")),
              (std::vector<std::string>{"Right kidney"}));
}

TEST_F(ForeignModel, ObjInMillimetresStaysAsItIsAndOtherUnitsAndAxesAreTurned) {
    // A box from (10, -20, 0) to (30, 20, 1700): a body's height in millimetres, +z up.
    SourceMesh box = CubeMesh(1.0f);
    for (Vec3& p : box.positions)
        p = {20.0f + 10.0f * p.x, 20.0f * p.y, 850.0f + 850.0f * p.z};
    WriteText(dir.Path() / "box.obj", ObjText(box));
    struct Case {
        const char* keys;
        Vec3 min, max;
    };
    for (const Case& c : {
             Case{"", {10, -20, 0}, {30, 20, 1700}},
             Case{R"(, "units": "mm", "up": "z")", {10, -20, 0}, {30, 20, 1700}},
             Case{R"(, "units": "cm")", {100, -200, 0}, {300, 200, 17000}},
             Case{R"(, "units": 2.5)", {25, -50, 0}, {75, 50, 4250}},
             Case{R"(, "scale": 0.5)", {5, -10, 0}, {15, 10, 850}},
             // +y up, front +z: y becomes z, z becomes -y.
             Case{R"(, "up": "y")", {10, -1700, -20}, {30, 0, 20}},
             // +x up, front -y: x becomes z, z becomes -x.
             Case{R"(, "up": "x")", {-1700, -20, 10}, {0, 20, 30}},
             // -z up, front +y: turned half about x.
             Case{R"(, "up": "-z")", {10, -20, -1700}, {30, 20, 0}},
             // +z up, front +x: turned a quarter about z.
             Case{R"(, "up": "z", "front": "x")", {-20, -30, 0}, {20, -10, 1700}},
         }) {
        SCOPED_TRACE(c.keys);
        BuildAndRead(std::string(R"({"structures": [{"name": "Box", "mesh": "box.obj", "color": [1,2,3])") +
                     c.keys + "}]}");
        EXPECT_EQ(Bounds("Box").min, c.min);
        EXPECT_EQ(Bounds("Box").max, c.max);
        EXPECT_GT(Volume("Box"), 0.0);
    }
}

TEST_F(ForeignModel, ObjFileTakenAsItComesIsNamedAfterItsObjectsOrItself) {
    WriteText(dir.Path() / "tetra.obj", ObjText(CubeMesh(1.0f)));
    WriteText(dir.Path() / "two.obj", "o Left\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"
                                      "g Right\nv 0 0 5\nv 1 0 5\nv 0 1 5\nf 4 5 6\n");
    BuildAndRead(R"({"structures": ["tetra.obj", "two.obj"]})");
    EXPECT_EQ(StructureNames(), (std::vector<std::string>{"tetra", "Left", "Right"}));
    EXPECT_EQ(Bounds("Right").min, (Vec3{0, 0, 5}));
}

TEST_F(ForeignModel, GltfNodeWithoutANameTakesItsMeshsNameElseTheFiles) {
    GltfWriter file;
    const int named = file.AddMesh(CubeMesh(0.1f), {1, 1, 1}, "Liver mesh");
    const int unnamed = file.AddMesh(CubeMesh(0.1f), {1, 1, 1});
    file.AddNode("", named, {0, 1, 0});
    file.AddNode("", unnamed, {0, 1.5f, 0});
    file.WriteGltf(dir.Path() / "organs.gltf");
    BuildAndRead(R"({"structures": ["organs.gltf"]})");
    EXPECT_EQ(StructureNames(), (std::vector<std::string>{"Liver mesh", "organs"}));
    EXPECT_EQ(Bounds("organs").max, (Vec3{100, 100, 1600}));
}

TEST_F(ForeignModel, ManifestDefaultsApplyWhereAStructureSaysNothing) {
    SourceMesh box = CubeMesh(0.5f);
    WriteText(dir.Path() / "box.obj", ObjText(box));
    GltfTestBody().WriteGlb(dir.Path() / "body.glb");
    BuildAndRead(R"({"units": "cm", "up": "y", "structures": [
        {"name": "Box", "mesh": "box.obj", "color": [1,2,3]},
        {"name": "Box in mm", "mesh": "box.obj", "color": [1,2,3], "units": "mm", "up": "z"},
        {"name": "Head", "mesh": "body.glb", "node": "Head", "units": "m"}]})");
    EXPECT_EQ(Bounds("Box").max, (Vec3{5, 5, 5}));
    EXPECT_EQ(Bounds("Box in mm").max, (Vec3{1, 1, 1}));
    EXPECT_EQ(Bounds("Head").max, (Vec3{100, 100, 1750}));
}

TEST_F(ForeignModel, WarnsOfAModelFarFromABodysSizeAndOfAStructureInOtherUnits) {
    // A body 1.75 units high in an OBJ file: read as millimetres it is tiny.
    SourceMesh body = CubeMesh(1.0f);
    for (Vec3& p : body.positions)
        p = {0.2f * p.x, 0.1f * p.y, 0.875f + 0.875f * p.z};
    WriteText(dir.Path() / "body.obj", ObjText(body));
    ASSERT_EQ(Build(R"({"structures": [{"name": "Body", "mesh": "body.obj", "color": [1,2,3]}]})"), 0);
    EXPECT_NE(errors.str().find("warning: the model is 1.75 mm high"), std::string::npos) << errors.str();
    EXPECT_NE(errors.str().find("read as millimetres"), std::string::npos) << errors.str();
    EXPECT_NE(errors.str().find("\"units\""), std::string::npos) << errors.str();
    ASSERT_EQ(
        Build(R"({"structures": [{"name": "Body", "mesh": "body.obj", "color": [1,2,3], "units": "m"}]})"),
        0);
    EXPECT_EQ(errors.str(), "");

    // The same file as one of three structures in millimetres, the others right.
    GltfTestBody().WriteGlb(dir.Path() / "parts.glb");
    ASSERT_EQ(Build(R"({"structures": [{"mesh": "parts.glb", "exclude": "Title*"},
        {"name": "Body", "mesh": "body.obj", "color": [1,2,3]}]})"),
              0);
    EXPECT_NE(errors.str().find("warning: the structure \"Body\" is 1.75 mm across"), std::string::npos)
        << errors.str();
}

// A model need not be a whole body: its height says nothing of its unit, so the warning gives the
// height, the unit the files were read in and how to name another, and guesses none.
TEST_F(ForeignModel, TheHeightWarningGuessesNoUnitAndReadsWell) {
    // An aorta 70 units high in millimetres, in a glTF file, which the builder reads as metres: read so,
    // it is 70 m high, and 70 inches would be a body's height.
    SourceMesh aorta = CubeMesh(35.0f);
    GltfWriter file;
    file.AddNode("Aorta", file.AddMesh(aorta, {0.6f, 0.1f, 0.1f}), {0, 35.0f, 0});
    file.WriteGlb(dir.Path() / "aorta.glb");
    ASSERT_EQ(Build(R"({"structures": ["aorta.glb"]})"), 0) << errors.str();
    const std::string warning = errors.str();
    EXPECT_NE(warning.find("warning: the model is 70000 mm high"), std::string::npos) << warning;
    EXPECT_NE(warning.find("read as metres"), std::string::npos) << warning;
    EXPECT_NE(warning.find("\"units\": \"mm\""), std::string::npos) << warning; // how to say it
    EXPECT_EQ(warning.find("likely"), std::string::npos) << warning;
    EXPECT_EQ(warning.find(" in in"), std::string::npos) << warning;
    EXPECT_EQ(std::count(warning.begin(), warning.end(), '\n'), 1) << warning;

    // Files of different units: said so, without naming one.
    WriteText(dir.Path() / "box.obj", ObjText(CubeMesh(0.5f)));
    ASSERT_EQ(Build(R"({"structures": ["aorta.glb", {"name": "Box", "mesh": "box.obj", "color": [1,2,3]}]})"),
              0);
    EXPECT_NE(errors.str().find("read in different units"), std::string::npos) << errors.str();
}

TEST_F(ForeignModel, RebuildReplacesTheFolderWholeAndAFailedOneLeavesItAsItWas) {
    WriteText(dir.Path() / "box.obj", ObjText(CubeMesh(10)));
    ASSERT_EQ(Build(R"({"structures": [{"name": "A", "mesh": "box.obj", "color": [1,2,3],
        "page": "Pages/a.html", "description": "first"}]})"),
              0)
        << errors.str();
    WriteText(dir.Path() / "out/notes.txt", "left by hand");
    ASSERT_EQ(Build(R"({"structures": [{"name": "B", "mesh": "box.obj", "color": [1,2,3]}]})"), 0)
        << errors.str();
    // Nothing of the first build survives.
    EXPECT_FALSE(fs::exists(dir.Path() / "out/Pages/a.html"));
    EXPECT_FALSE(fs::exists(dir.Path() / "out/notes.txt"));
    EXPECT_EQ(ReadText(dir.Path() / "out/NodeTree.txt").find("\"A\""), std::string::npos);
    EXPECT_NE(ReadText(dir.Path() / "out/NodeTree.txt").find("\"B\""), std::string::npos);

    // Failures at every stage leave the folder of the last good build as it was.
    auto snapshot = [&] {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(dir.Path() / "out")) {
            if (entry.is_regular_file())
                files[entry.path().string()] = ReadText(entry.path().string());
        }
        return files;
    };
    const auto before = snapshot();
    ASSERT_FALSE(before.empty());
    for (
        const char* bad : {
            R"({"structures": [{"name": "C", "mesh": "missing.obj", "color": [1,2,3]}]})",
            R"({"structures": [{"name": "C", "mesh": "box.obj", "pageSource": "missing.html", "page": "c.html"}]})",
            R"({"structures": [{"name": "C", "mesh": "box.obj"}, {"name": "C", "mesh": "box.obj"}]})",
        }) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(Build(bad), 1);
        EXPECT_EQ(snapshot(), before);
    }
    // No folder of a build is left beside it.
    std::vector<std::string> beside;
    for (const auto& entry : fs::directory_iterator(dir.Path()))
        beside.push_back(entry.path().filename().string());
    std::sort(beside.begin(), beside.end());
    EXPECT_EQ(beside, (std::vector<std::string>{"box.obj", "model.json", "out"}));
}

TEST_F(ForeignModel, AFolderOfOtherFilesIsNeverReplaced) {
    WriteText(dir.Path() / "box.obj", ObjText(CubeMesh(10)));
    WriteText(dir.Path() / "out/thesis.tex", "years of work");
    EXPECT_EQ(Build(R"({"structures": [{"name": "A", "mesh": "box.obj"}]})"), 1);
    EXPECT_NE(errors.str().find("holds files but no model"), std::string::npos) << errors.str();
    EXPECT_EQ(ReadText(dir.Path() / "out/thesis.tex"), "years of work");
}

TEST_F(ForeignModel, DuplicateNamesAreRefusedNamingBoth) {
    GltfTestBody().WriteGlb(dir.Path() / "body.glb");
    WriteText(dir.Path() / "box.obj", ObjText(CubeMesh(10)));
    struct Case {
        const char* structures;
        const char* message;
    };
    for (const Case& c : {
             Case{R"({"name": "Heart", "mesh": "box.obj"}, {"name": "Lung", "mesh": "box.obj"},
                     {"name": "Heart", "mesh": "box.obj"})",
                  R"(two structures are named "Heart": structures[0] and structures[2])"},
             Case{R"({"name": "Nose", "mesh": "box.obj"}, {"mesh": "body.glb"})",
                  R"(two structures are named "Nose": structures[0] and structures[1] (node "Nose"))"},
             Case{R"({"mesh": "body.glb", "node": "Head"}, {"mesh": "body.glb", "exclude": "Title*"})",
                  R"(two structures are named "Head")"},
         }) {
        SCOPED_TRACE(c.structures);
        EXPECT_EQ(Build(std::string(R"({"structures": [)") + c.structures + "]}"), 1);
        EXPECT_NE(errors.str().find(c.message), std::string::npos) << errors.str();
        EXPECT_FALSE(fs::exists(dir.Path() / "out"));
    }
}

TEST_F(ForeignModel, ANodeTheFileLacksIsRefusedNamingTheStructureAndTheNodesThereAre) {
    GltfTestBody().WriteGlb(dir.Path() / "body.glb");
    EXPECT_EQ(Build(R"({"structures": [{"name": "Liver", "mesh": "body.glb", "node": "Liver"}]})"), 1);
    const std::string text = errors.str();
    EXPECT_NE(text.find(R"(structures[0] "Liver": the mesh file)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"(has no node named "Liver")"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("Trunk", "Head")"), std::string::npos) << text;
}

// Every axis pair the manifest can name turns the file without mirroring it: up goes to +z, front to -y.
TEST(SourceFrame, EveryUpAndFrontTurnsWithoutMirroring) {
    const char* axes[] = {"x", "-x", "y", "-y", "z", "-z"};
    auto vector = [](const std::string& axis) {
        const float sign = axis[0] == '-' ? -1.0f : 1.0f;
        const char name = axis.back();
        return Vec3{name == 'x' ? sign : 0.0f, name == 'y' ? sign : 0.0f, name == 'z' ? sign : 0.0f};
    };
    for (const char* up : axes) {
        for (const char* front : axes) {
            const SourceFrame frame{up, front, 10.0f};
            if (vector(up).x * vector(front).x + vector(up).y * vector(front).y +
                    vector(up).z * vector(front).z !=
                0.0f) {
                EXPECT_FALSE(frame.Check().empty()) << up << ' ' << front;
                continue;
            }
            ASSERT_EQ(frame.Check(), "") << up << ' ' << front;
            const Matrix34 m = frame.ToModel();
            EXPECT_GT(Determinant(m), 0.0f) << up << ' ' << front;
            EXPECT_EQ(TransformVector(m, vector(up)), (Vec3{0, 0, 10})) << up << ' ' << front;
            EXPECT_EQ(TransformVector(m, vector(front)), (Vec3{0, -10, 0})) << up << ' ' << front;
        }
    }
    // glTF's own frame: (x, y, z) in metres becomes (x, -z, y) in millimetres.
    const Matrix34 gltf = SourceFrame::FormatDefault("a/B.GLB").ToModel();
    EXPECT_EQ(TransformPoint(gltf, {1, 2, 3}), (Vec3{1000, -3000, 2000}));
    EXPECT_EQ(SourceFrame::FormatDefault("a.obj").ToModel(), Identity());
}

} // namespace
} // namespace torsanel::test
