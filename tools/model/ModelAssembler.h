#pragma once

#include "TextureImage.h"
#include "TexturePainter.h"

#include "scene/FileResult.h"
#include "scene/math/BoundingBox.h"
#include "scene/math/Matrix34.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace torsanel {

class ISceneNode;
class MeshShapeSceneNode;
class NonRenderSceneNode;
class RootSceneNode;
struct SourceMesh;

// Builds the scene graph of a model: meshes and materials as definitions in a non-render node,
// placements (fixed transforms) under the root, and render nodes that draw a mesh with a material.
// Writing numbers the nodes in post-order.
class ModelAssembler {
  public:
    using Handle = std::size_t;

    ModelAssembler();
    ~ModelAssembler();
    ModelAssembler(const ModelAssembler&) = delete;
    ModelAssembler& operator=(const ModelAssembler&) = delete;

    // Splits the mesh into pieces that 16-bit indices can address and defines each piece.
    Handle AddMesh(const SourceMesh& mesh);
    // An opaque, lit, textured material.
    Handle AddTexturedMaterial(Rgb color, TextureImage texture);
    // A vertex-program material with the textured one as the fallback for drivers without vertex
    // programs: a choice of the two, which render nodes name.
    Handle AddTranslucentMaterial(Rgb color, std::string program, TextureImage fallback);

    // A fixed transform under the root, to hold render nodes.
    ISceneNode* AddPlacement(const Matrix34& transform);
    // One render node per piece of the mesh under parent (the root when null). The first is called
    // name, further pieces "name (2)", "name (3)"...; a name taken already gets the next free number,
    // since the node list finds nodes by name. Answers the names given.
    std::vector<std::string> AddRenderNodes(ISceneNode* parent, const std::string& name, Handle mesh,
                                            Handle material);

    std::size_t PieceCount(Handle mesh) const { return meshes_[mesh].size(); }
    std::uint64_t TriangleCount(Handle mesh) const;
    // The box of everything placed, as the viewer frames it.
    BoundingBox Bounds() const;
    RootSceneNode& Root() { return *root_; }

    FileResult Save(const std::string& path);

  private:
    std::string UniqueName(const std::string& wanted);

    std::unique_ptr<RootSceneNode> root_;
    NonRenderSceneNode* definitions_ = nullptr;
    std::vector<std::vector<MeshShapeSceneNode*>> meshes_;
    std::vector<ISceneNode*> materials_;
    std::unordered_set<std::string> names_;
};

} // namespace torsanel
