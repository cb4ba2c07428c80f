/*
 * Builds test inputs for the scene model: a textured cube mesh, a complete model turned into bytes
 * by the node classes' own Write, and raw headers and mesh bodies for files put together byte by
 * byte. FullModelBytes builds its tree under a local RootSceneNode and returns the written bytes.
 * AllRenderNodes filters AllNodes by a dynamic cast, and FindRender searches that list.
 * WriteHeader and WriteMeshBody write only their own fields, so a hand-made file is a header
 * followed by its type's body, with child nodes written after their parent's header.
 */
#include "ModelFixtures.h"

#include "scene/ChoiceSceneNode.h"
#include "scene/CollectionSceneNode.h"
#include "scene/ConstantTransformSceneNode.h"
#include "scene/MeshShapeSceneNode.h"
#include "scene/NonRenderSceneNode.h"
#include "scene/ProxySceneNode.h"
#include "scene/RGBBitmapMaterialSceneNode.h"
#include "scene/RenderSceneNode.h"
#include "scene/RootSceneNode.h"
#include "scene/SceneWalk.h"
#include "scene/ShaderSceneNode.h"

namespace torsanel::test {

MeshData CubeMesh() {
    MeshData m;
    for (int i = 0; i < 8; ++i) {
        // Bit 0 of i picks x, bit 1 picks y and bit 2 picks z: vertex 5 (binary 101) is (1, -1,
        // 1), which is the numbering the face table below assumes.
        m.positions.push_back({(i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f});
    }
    // Two counter-clockwise triangles per face, seen from outside.
    const std::uint16_t faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                       {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    // Four corner coordinates shared by every face, in the same corner order as each quad's
    // position indices.
    m.texCoords = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const auto& f : faces) {
        // Each quad f0 f1 f2 f3 is split along its f0-f2 diagonal, so the 6 faces give 12
        // triangles.
        m.triangles.push_back({f[0], f[1], f[2]});
        m.triangles.push_back({f[0], f[2], f[3]});
        // Texture triangles use the same split over the four shared corners, so every face is
        // mapped to the full unit square.
        m.texTriangles.push_back({0, 1, 2});
        m.texTriangles.push_back({0, 2, 3});
    }
    return m;
}

std::vector<std::uint8_t> FullModelBytes() {
    RootSceneNode root;
    auto* defs = new NonRenderSceneNode(&root);
    auto* cube = new MeshShapeSceneNode(defs, CubeMesh(), {{-1, -1, -1}, {1, 1, 1}});
    MeshData triangle;
    triangle.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    triangle.triangles = {{0, 1, 2}};
    auto* tri = new MeshShapeSceneNode(defs, triangle, {{0, 0, 0}, {1, 1, 0}});
    auto* skin = new RGBBitmapMaterialSceneNode(defs, {200, 150, 120}, 2, 1, {1, 2, 3, 4, 5, 6});
    auto* glass = new ShaderSceneNode(defs, {10, 20, 30}, "!!ARBvp1.0\nEND\n");
    // Listed order is the order of preference: the shader first, with the bitmap material as the
    // fallback.
    auto* glassOrSkin = new ChoiceSceneNode(defs, {glass, skin});
    // A choice whose only alternative is another choice, so resolving it takes two levels.
    auto* viaChoice = new ChoiceSceneNode(defs, {glassOrSkin});
    Matrix34 up;
    up.translation = {0, 0, 100};
    auto* target = new ConstantTransformSceneNode(defs, up);
    // This render node lies in the definitions under the transform raised to z = 100; the root's
    // proxy below targets that transform.
    new RenderSceneNode(target, "Proxied", skin, tri);

    Matrix34 left;
    left.translation = {-50, 0, 0};
    new RenderSceneNode(new ConstantTransformSceneNode(&root, left), "Left Cube", glassOrSkin, cube);
    Matrix34 mirror;
    // Negating the x axis mirrors the instance; the traversal test expects culling to switch to
    // front faces for it.
    mirror.xAxis = {-1, 0, 0};
    mirror.translation = {50, 0, 0};
    new RenderSceneNode(new ConstantTransformSceneNode(&root, mirror), "Right Cube", skin, cube);
    new ProxySceneNode(&root, target);
    auto* collection = new CollectionSceneNode(&root);
    new RenderSceneNode(collection, "Collected", skin, tri);
    // The member is made with no parent, unlike the child above; the tests expect FindRender to
    // find it but FindById not to.
    collection->AddMember(std::make_unique<RenderSceneNode>(nullptr, "Member", viaChoice, tri));

    OutputStream out;
    root.Write(out);
    return out.Bytes();
}

std::vector<RenderSceneNode*> AllRenderNodes(ISceneNode& root) {
    std::vector<RenderSceneNode*> found;
    for (ISceneNode* node : AllNodes(root)) {
        if (auto* render = dynamic_cast<RenderSceneNode*>(node))
            found.push_back(render);
    }
    return found;
}

RenderSceneNode* FindRender(ISceneNode& root, const std::string& name) {
    for (RenderSceneNode* node : AllRenderNodes(root)) {
        if (node->Name() == name)
            return node;
    }
    return nullptr;
}

void WriteHeader(OutputStream& out, std::uint32_t type, std::uint32_t id, std::uint32_t children) {
    out.WriteU32(type);
    out.WriteU32(id);
    out.WriteU32(children);
}

void WriteMeshBody(OutputStream& out, const std::vector<std::uint16_t>& indices,
                   const std::vector<Vec3>& positions, std::uint32_t texTriangleCount) {
    // The triangle count is the index count divided by three, so {0, 1, 2} gives 1.
    out.WriteU32(static_cast<std::uint32_t>(indices.size() / 3));
    for (std::uint16_t i : indices) {
        // Each index is written high byte first: 258 becomes 0x01 0x02.
        const std::uint8_t b[2] = {static_cast<std::uint8_t>(i >> 8), static_cast<std::uint8_t>(i)};
        out.WriteBytes(b, 2);
    }
    out.WriteU32(static_cast<std::uint32_t>(positions.size()));
    for (const Vec3& p : positions)
        out.WriteVec3(p);
    out.WriteU32(texTriangleCount);
    // Three all-zero texture indices per texture triangle.
    for (std::uint32_t i = 0; i < texTriangleCount * 3; ++i)
        out.WriteBytes("\0\0", 2);
    // One texture coordinate is written only when texture triangles exist, so their zero indices
    // have an entry to refer to.
    out.WriteU32(texTriangleCount ? 1 : 0);
    if (texTriangleCount)
        out.WriteVec2({0, 0});
    out.WriteVec3({0, 0, 0});
    out.WriteVec3({1, 1, 1});
}

} // namespace torsanel::test
