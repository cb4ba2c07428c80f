/*
 * Tests the model reader on the bytes FullModelBytes writes and on files built by hand with
 * WriteHeader and WriteMeshBody. The tests cover byte-exact round trips, resolving references
 * through choices and proxies, forward references, renumbering on rewrite, traversal order and
 * look-up by id. Each test reads through the fixture's Read, a wrapper over ReadModelBytes, and
 * checks results by writing back with Write. SetUp and TearDown both reset the type registry, so a
 * test that registers its own type under id 10 leaves the plain types in place for the next test.
 */
#include "ModelFixtures.h"

#include "scene/CollectionSceneNode.h"
#include "scene/ISceneNodeType.h"
#include "scene/MeshShapeSceneNode.h"
#include "scene/ModelReader.h"
#include "scene/OutputStream.h"
#include "scene/ProxySceneNode.h"
#include "scene/RGBBitmapMaterialSceneNode.h"
#include "scene/RenderContext.h"
#include "scene/RootSceneNode.h"
#include "scene/SceneNodeTypeRegistry.h"
#include "scene/ShaderSceneNode.h"

#include <gtest/gtest.h>

namespace torsanel {
namespace {

using test::FindRender;

// Stands in for the vertex-program material of a driver that has vertex programs.
class AvailableShader : public ShaderSceneNode {
  public:
    using ShaderSceneNode::ShaderSceneNode;
    // Only availability is overridden, so a choice that reads this type prefers it over the bitmap
    // material.
    bool IsAvailable() const override { return true; }
};
// Registered under type id 10, the id that shader nodes are read as; only the test that needs it
// registers it.
TORSANEL_SCENE_NODE_TYPE(AvailableShaderType, AvailableShader, 10)

class ModelReader : public ::testing::Test {
  protected:
    void SetUp() override { test::RegisterPlainTypes(); }
    void TearDown() override { test::RegisterPlainTypes(); }

    static ModelReadResult Read(const std::vector<std::uint8_t>& bytes) {
        return ReadModelBytes({bytes.data(), bytes.size()}, "model");
    }
    static std::vector<std::uint8_t> Write(ISceneNode& root) {
        OutputStream out;
        root.Write(out);
        return out.Bytes();
    }
};

TEST_F(ModelReader, ReadWriteRoundTripIsByteForByte) {
    const std::vector<std::uint8_t> bytes = test::FullModelBytes();
    ModelReadResult model = Read(bytes);
    ASSERT_TRUE(model) << model.error;
    // Equal bytes also mean the reader kept the post-order ids the writer produced.
    EXPECT_EQ(Write(*model.root), bytes);
    // Writing again after a traversal and queries changes nothing either.
    RenderContext frame(Identity(), ModeDraw);
    model.root->Traverse(frame);
    EXPECT_EQ(Write(*model.root), bytes);
}

TEST_F(ModelReader, ReadsEveryTypeAndResolvesReferences) {
    ModelReadResult model = Read(test::FullModelBytes());
    ASSERT_TRUE(model) << model.error;
    ISceneNode& root = *model.root;
    // Type 1 is the root; its five children are, in creation order, the definitions, the two cube
    // transforms, the proxy and the collection.
    EXPECT_EQ(root.GetTypeId(), 1u);
    EXPECT_EQ(root.GetChildCount(), 5u);

    RenderSceneNode* left = FindRender(root, "Left Cube");
    RenderSceneNode* right = FindRender(root, "Right Cube");
    ASSERT_TRUE(left && right);
    ASSERT_NE(left->GetShape(), nullptr);
    EXPECT_EQ(left->GetShape(), right->GetShape()) << "one mesh shared by two render nodes";
    // Only the part from " - " onward is compared, so just the vertex and face counts are checked.
    EXPECT_EQ(left->GetShape()->Describe().substr(left->GetShape()->Describe().find(" - ")),
              " - 8 vertices, 12 faces");

    // Without vertex programs the choice falls back to the bitmap material, also through a choice
    // of the choice.
    ASSERT_NE(left->GetMaterial(), nullptr);
    // Type 9 is the bitmap material, as the cast below confirms.
    EXPECT_EQ(left->GetMaterial()->GetTypeId(), 9u);
    EXPECT_EQ(left->GetMaterial()->GetColor(), (IMaterialSceneNode::Color{200, 150, 120}));
    ASSERT_NE(FindRender(root, "Member"), nullptr);
    // Member's material goes through viaChoice, a choice of a choice, and must resolve to the same
    // node as Left Cube's.
    EXPECT_EQ(FindRender(root, "Member")->GetMaterial(), left->GetMaterial());
    auto* skin = dynamic_cast<RGBBitmapMaterialSceneNode*>(left->GetMaterial());
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->Pixels(), (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6}));

    auto* proxy = dynamic_cast<ProxySceneNode*>(root.GetChild(3));
    ASSERT_NE(proxy, nullptr);
    ASSERT_NE(proxy->GetTarget(), nullptr);
    // Type 7 is the constant transform, so the proxy has resolved to the raised transform in the
    // definitions.
    EXPECT_EQ(proxy->GetTarget()->GetTypeId(), 7u);

    // Each instance of the shared mesh answers bounds in its own frame.
    RenderContext query(Identity(), ModeDraw);
    // The left cube's -1..1 box shifted by -50 in x gives a minimum x of -51.
    EXPECT_EQ(root.GetChild(1)->GetBounds(query).min, (Vec3{-51, -1, -1}));
    // The mirrored cube placed at +50 with x negated gives a maximum x of 51.
    EXPECT_EQ(root.GetChild(2)->GetBounds(query).max, (Vec3{51, 1, 1}));
}

TEST_F(ModelReader, ChoiceTakesTheVertexProgramMaterialWhenAvailable) {
    // Static, so the object the registry points to stays alive; TearDown's reset removes it again.
    static const AvailableShaderType shaderWithPrograms;
    RegisterSceneNodeType(shaderWithPrograms);
    EXPECT_EQ(FindSceneNodeType(10), &shaderWithPrograms) << "the later registration replaces the earlier";
    ModelReadResult model = Read(test::FullModelBytes());
    ASSERT_TRUE(model) << model.error;
    IMaterialSceneNode* material = FindRender(*model.root, "Left Cube")->GetMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->GetTypeId(), 10u);
    EXPECT_NE(dynamic_cast<AvailableShader*>(material), nullptr);
    EXPECT_EQ(FindRender(*model.root, "Member")->GetMaterial(), material);
    // Right Cube names the bitmap material directly, not through a choice, so it keeps type 9.
    EXPECT_EQ(FindRender(*model.root, "Right Cube")->GetMaterial()->GetTypeId(), 9u);
}

TEST_F(ModelReader, TraversalDrawsInTreeOrderAndMirrorsCulling) {
    ModelReadResult model = Read(test::FullModelBytes());
    ASSERT_TRUE(model) << model.error;
    ISceneNode& root = *model.root;
    const auto name = [&](const char* n) {
        // The expected log entry for a render node is built from its own pick name.
        return "name " + std::to_string(FindRender(root, n)->PickName());
    };
    test::RecordingCalls calls;
    RenderContext frame(Identity(), ModeDraw, &calls);
    root.Traverse(frame);
    // The mirrored instance culls front faces; the next node puts culling back. The proxy draws
    // its target from the definitions; the collection draws its member before its child.
    EXPECT_EQ(calls.log,
              (std::vector<std::string>{name("Left Cube"), name("Right Cube"), "cull front", name("Proxied"),
                                        "cull back", name("Member"), name("Collected")}));
    // The third modelview loaded belongs to Proxied; index 14 of a column-major 4x4 holds the z
    // translation.
    EXPECT_EQ(calls.matrices[2][14], 100.0f) << "the proxy's target is drawn at its own place";
}

TEST_F(ModelReader, FindByIdPrunesAndSkipsMembers) {
    ModelReadResult model = Read(test::FullModelBytes());
    ASSERT_TRUE(model) << model.error;
    ISceneNode& root = *model.root;
    EXPECT_EQ(root.FindById(root, root.GetId()), &root);
    // The root has the highest id in post-order, so one above it matches nothing.
    EXPECT_EQ(root.FindById(root, root.GetId() + 1), nullptr);
    // Id 0 is the cube mesh, the first child of the definitions.
    EXPECT_EQ(root.FindById(root, 0), root.GetChild(0)->GetChild(0)) << "post-order: the first leaf is 0";
    RenderSceneNode* member = FindRender(root, "Member");
    // Members are not searched, so the member's own id does not lead back to it.
    EXPECT_NE(root.FindById(root, member->GetId()), member);
    // Ids are unique and every node's id is above its subtree's.
    for (RenderSceneNode* node : test::AllRenderNodes(root)) {
        if (node != member) {
            EXPECT_EQ(root.FindById(root, node->GetId()), node);
        }
    }
}

TEST_F(ModelReader, ForwardReferencesResolveAfterTheWholeFile) {
    OutputStream out;
    // The root has id 2 and two children: the render node (id 0), then the mesh (id 1) it names.
    test::WriteHeader(out, 1, 2, 2);
    test::WriteHeader(out, 6, 0, 0); // render node first, naming the mesh that follows
    out.WriteString("Ahead");
    out.WriteU32(99); // no such material
    // Shape id 1 is the mesh written after this node.
    out.WriteU32(1);
    test::WriteHeader(out, 8, 1, 0);
    test::WriteMeshBody(out, {0, 1, 2}, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    ModelReadResult model = Read(out.Bytes());
    ASSERT_TRUE(model) << model.error;
    RenderSceneNode* render = FindRender(*model.root, "Ahead");
    // The mesh is found even though it comes later in the file.
    EXPECT_EQ(render->GetShape(), model.root->GetChild(1));
    EXPECT_EQ(render->GetMaterial(), nullptr);
    EXPECT_EQ(Write(*model.root), out.Bytes()) << "an unresolved id is written back as read";
}

TEST_F(ModelReader, RewriteOfAHandNumberedModelWritesTheNewIdsOfEveryReference) {
    // root 100 { N 50, C 60 [50, 7], P 70 -> 50 }: valid ids, not in post-order; nothing refers to
    // the choice, so it is never resolved, yet its alternative must follow N's new number.
    const auto write = [](std::uint32_t root, std::uint32_t n, std::uint32_t c, std::uint32_t p) {
        OutputStream out;
        test::WriteHeader(out, 1, root, 3);
        test::WriteHeader(out, 2, n, 0);
        test::WriteHeader(out, 5, c, 0);
        // Choice body: the count of alternatives, then their ids.
        out.WriteU32(2);
        out.WriteU32(n);
        out.WriteU32(7); // names no node: written back as read
        test::WriteHeader(out, 3, p, 0);
        // Proxy body: its target's id.
        out.WriteU32(n);
        return out.Bytes();
    };
    ModelReadResult model = Read(write(100, 50, 60, 70));
    ASSERT_TRUE(model) << model.error;
    // Renumbered in post-order: N becomes 0, C 1, P 2 and the root 3; both references to N now say
    // 0, and 7 stays as it was.
    EXPECT_EQ(Write(*model.root), write(3, 0, 1, 2));
}

TEST_F(ModelReader, UntexturedMeshAndEmptyProgram) {
    OutputStream out;
    test::WriteHeader(out, 1, 2, 2);
    // Type 8 is a mesh; WriteMeshBody defaults to no texture triangles.
    test::WriteHeader(out, 8, 0, 0);
    test::WriteMeshBody(out, {0, 1, 2}, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    test::WriteHeader(out, 10, 1, 0);
    // Shader body: three color bytes, then the program string, here empty.
    out.WriteBytes("\x01\x02\x03", 3);
    out.WriteString("");
    ModelReadResult model = Read(out.Bytes());
    ASSERT_TRUE(model) << model.error;
    auto* mesh = dynamic_cast<MeshShapeSceneNode*>(model.root->GetChild(0));
    ASSERT_NE(mesh, nullptr);
    EXPECT_TRUE(mesh->Data().texTriangles.empty());
    EXPECT_TRUE(mesh->Data().texCoords.empty());
    // WriteMeshBody always writes bounds up to (1, 1, 1).
    EXPECT_EQ(mesh->Bounds().max, (Vec3{1, 1, 1}));
    auto* shader = dynamic_cast<ShaderSceneNode*>(model.root->GetChild(1));
    ASSERT_NE(shader, nullptr);
    // Without the AvailableShader registration, the shader that is read reports itself
    // unavailable.
    EXPECT_FALSE(shader->IsAvailable());
    EXPECT_EQ(shader->Program(), "");
    EXPECT_EQ(shader->GetColor(), (IMaterialSceneNode::Color{1, 2, 3}));
}

TEST_F(ModelReader, ReadsFromAFile) {
    const std::vector<std::uint8_t> bytes = test::FullModelBytes();
    OutputStream out;
    out.WriteBytes(bytes.data(), bytes.size());
    // Written under the test framework's temporary directory and read back through the file path.
    const std::string path = ::testing::TempDir() + "torsanel-full.tnd";
    const FileResult saved = out.SaveToFile(path);
    ASSERT_TRUE(saved) << saved.Message();
    ModelReadResult model = ReadModelFile(path);
    ASSERT_TRUE(model) << model.error;
    EXPECT_EQ(Write(*model.root), bytes);
    // A path that does not exist fails, with an error message that names the path.
    ModelReadResult missing = ReadModelFile(path + ".missing");
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.error.find(path + ".missing"), std::string::npos) << missing.error;
}

} // namespace
} // namespace torsanel
