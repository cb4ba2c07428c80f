/*
 * Builds section test models in code, together with the meshes for them. SectionScene puts each
 * mesh and material under its definitions node, and each structure under the root or a given
 * parent; every node is made with new on its parent. MakeMesh, CubeAt and HollowCubeAt produce
 * mesh data, whose bounds BoundsOf derives.
 */
#include "support/SectionFixtures.h"

#include "scene/NonRenderSceneNode.h"
#include "scene/ShaderSceneNode.h"

namespace torsanel::test {

// definitions is built from root's address in the initialiser; this works because root is declared
// before definitions and so is constructed first.
SectionScene::SectionScene() : definitions(new NonRenderSceneNode(&root)) {}

MeshShapeSceneNode* SectionScene::Mesh(MeshData mesh, const BoundingBox& bounds) {
    return new MeshShapeSceneNode(definitions, std::move(mesh), bounds);
}

MeshShapeSceneNode* SectionScene::Mesh(MeshData mesh) {
    const BoundingBox bounds = BoundsOf(mesh.positions);
    return Mesh(std::move(mesh), bounds);
}

ISceneNode* SectionScene::Material(IDrawTarget::Colour colour) {
    return new ShaderSceneNode(definitions, colour, "");
}

RenderSceneNode* SectionScene::Add(const std::string& name, MeshData mesh, IDrawTarget::Colour colour,
                                   ISceneNode* parent) {
    // Every structure gets its own new material and mesh definition, even when the same colour is
    // used again.
    return new RenderSceneNode(parent ? parent : &root, name, Material(colour), Mesh(std::move(mesh)));
}

BoundingBox BoundsOf(const std::vector<Vec3>& positions) {
    // Starts from EmptyBox and grows by each position; with no positions the empty box itself is
    // returned.
    BoundingBox box = EmptyBox();
    for (const Vec3& p : positions)
        ExtendBox(box, p);
    return box;
}

MeshData MakeMesh(std::vector<Vec3> positions, const std::vector<std::uint16_t>& indices) {
    MeshData mesh;
    mesh.positions = std::move(positions);
    // The test i + 2 < size keeps every read in range; indices left over after the last full
    // triple are dropped, so 7 indices give 2 triangles.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
        mesh.triangles.push_back({indices[i], indices[i + 1], indices[i + 2]});
    return mesh;
}

MeshData CubeAt(Vec3 c, float h) {
    std::vector<Vec3> corners;
    for (int i = 0; i < 8; ++i)
        corners.push_back({c.x + ((i & 1) ? h : -h), c.y + ((i & 2) ? h : -h), c.z + ((i & 4) ? h : -h)});
    return MakeMesh(corners, {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                              2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5});
}

MeshData HollowCubeAt(Vec3 c, float outer, float inner) {
    MeshData mesh = CubeAt(c, outer);
    const MeshData cavity = CubeAt(c, inner);
    // Cavity indices are shifted past the outer cube's 8 positions, so cavity corner 0 becomes
    // index 8; swapping b and c reverses each triangle's winding.
    const auto offset = static_cast<std::uint16_t>(mesh.positions.size());
    mesh.positions.insert(mesh.positions.end(), cavity.positions.begin(), cavity.positions.end());
    for (const Triangle& t : cavity.triangles) // turned inside out: the cavity's faces look inward
        mesh.triangles.push_back({static_cast<std::uint16_t>(t.a + offset),
                                  static_cast<std::uint16_t>(t.c + offset),
                                  static_cast<std::uint16_t>(t.b + offset)});
    return mesh;
}

SectionPlane Transverse(float height) {
    SectionPlane plane;
    plane.origin = {0.0f, 0.0f, height};
    return plane;
}

} // namespace torsanel::test
