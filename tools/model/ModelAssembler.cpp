/*
 * Builds a scene tree. Shared mesh shapes and materials sit under a definitions node below the
 * root, and render nodes refer to them. Handles are indexes into meshes_ and materials_, in the
 * order things were added. One mesh handle stands for all the pieces its split gave, so
 * AddRenderNodes makes one uniquely named render node per piece. Save writes the tree rooted at
 * root_.
 */
#include "ModelAssembler.h"

#include "MeshSplitter.h"
#include "SourceMesh.h"

#include "scene/ChoiceSceneNode.h"
#include "scene/ConstantTransformSceneNode.h"
#include "scene/MeshShapeSceneNode.h"
#include "scene/NonRenderSceneNode.h"
#include "scene/OutputStream.h"
#include "scene/RGBBitmapMaterialSceneNode.h"
#include "scene/RenderContext.h"
#include "scene/RenderSceneNode.h"
#include "scene/RootSceneNode.h"
#include "scene/ShaderSceneNode.h"

namespace torsanel {

ModelAssembler::ModelAssembler()
    : root_(std::make_unique<RootSceneNode>()), definitions_(new NonRenderSceneNode(root_.get())) {}

ModelAssembler::~ModelAssembler() = default;

ModelAssembler::Handle ModelAssembler::AddMesh(const SourceMesh& mesh) {
    std::vector<MeshShapeSceneNode*> nodes;
    // Default limit, so each shape's indices fit 16 bits.
    for (MeshPiece& piece : MeshSplitter().Split(mesh)) {
        nodes.push_back(new MeshShapeSceneNode(definitions_, std::move(piece.data), piece.bounds));
    }
    meshes_.push_back(std::move(nodes));
    return meshes_.size() - 1;
}

ModelAssembler::Handle ModelAssembler::AddTexturedMaterial(Rgb color, TextureImage texture) {
    materials_.push_back(new RGBBitmapMaterialSceneNode(definitions_, color, texture.width, texture.height,
                                                        std::move(texture.pixels)));
    return materials_.size() - 1;
}

ModelAssembler::Handle ModelAssembler::AddTranslucentMaterial(Rgb color, std::string program,
                                                              TextureImage fallback) {
    auto* shader = new ShaderSceneNode(definitions_, color, std::move(program));
    auto* bitmap = new RGBBitmapMaterialSceneNode(definitions_, color, fallback.width, fallback.height,
                                                  std::move(fallback.pixels));
    // The shader and its fallback bitmap are offered together under one material handle, shader
    // first.
    materials_.push_back(new ChoiceSceneNode(definitions_, {shader, bitmap}));
    return materials_.size() - 1;
}

ISceneNode* ModelAssembler::AddPlacement(const Matrix34& transform) {
    return new ConstantTransformSceneNode(root_.get(), transform);
}

std::string ModelAssembler::UniqueName(const std::string& wanted) {
    std::string name = wanted;
    // With "wheel" taken, the next request gets "wheel (2)", then "wheel (3)"; the chosen name is
    // recorded so later calls skip it too.
    for (int n = 2; names_.contains(name); ++n)
        name = wanted + " (" + std::to_string(n) + ")";
    names_.insert(name);
    return name;
}

std::vector<std::string> ModelAssembler::AddRenderNodes(ISceneNode* parent, const std::string& name,
                                                        Handle mesh, Handle material) {
    std::vector<std::string> given;
    for (MeshShapeSceneNode* piece : meshes_[mesh]) {
        given.push_back(UniqueName(name));
        // A null parent hangs the render node straight under the root.
        new RenderSceneNode(parent ? parent : root_.get(), given.back(), materials_[material], piece);
    }
    return given;
}

// Sums the triangles of every piece the mesh was split into.
std::uint64_t ModelAssembler::TriangleCount(Handle mesh) const {
    std::uint64_t count = 0;
    for (const MeshShapeSceneNode* piece : meshes_[mesh])
        count += piece->Data().triangles.size();
    return count;
}

BoundingBox ModelAssembler::Bounds() const {
    // Bounds are asked in draw mode under an identity transform, so they are in the root's own
    // coordinates.
    RenderContext query(Identity(), ModeDraw);
    return root_->GetBounds(query);
}

FileResult ModelAssembler::Save(const std::string& path) {
    OutputStream out;
    root_->Write(out);
    return out.SaveToFile(path);
}

} // namespace torsanel
