/*
 * Adds structures to a package, sharing one material per tissue and one page per text key across
 * all structures. Place is the common path: it fetches or creates the material and the page, then
 * adds the structure. It keeps only the first error and counts the structure whether or not it was
 * added.
 */
#include "SampleBuilder.h"

#include "SamplePages.h"
#include "Transforms.h"

#include "ModelPackage.h"
#include "SourceMesh.h"
#include "VertexProgram.h"

namespace torsanel::sample {

ModelAssembler::Handle SampleBuilder::Material(Tissue tissue) {
    if (auto it = materials_.find(tissue); it != materials_.end())
        return it->second;
    const TissueLook look = LookOf(tissue);
    // Each tissue paints with its own seed, its enum value plus one; a look with opacity below 1
    // gets a translucent material.
    TextureImage texture = TexturePainter::Paint(look.pattern, look.color, look.width, look.height,
                                                 static_cast<std::uint32_t>(tissue) + 1);
    ModelAssembler& model = package_.Model();
    const ModelAssembler::Handle material =
        look.opacity < 1.0f
            ? model.AddTranslucentMaterial(look.color, VertexProgram::Translucent(look.color, look.opacity),
                                           std::move(texture))
            : model.AddTexturedMaterial(look.color, std::move(texture));
    materials_.emplace(tissue, material);
    return material;
}

std::string SampleBuilder::Page(const std::string& key) {
    const std::string path = SamplePages::PathOf(key);
    // A page already in the files is reused, so structures that share a key add its text only
    // once.
    if (package_.Files().Contains(path))
        return path;
    std::string html;
    if (!SamplePages::Html(key, html)) {
        if (error_.empty())
            error_ = "the sample has no page text for \"" + key + "\"";
        // A missing text is recorded as an error, but the path is still returned so the structure
        // is placed.
        return path;
    }
    std::string error;
    if (!package_.Files().Add(path, std::move(html), error) && error_.empty())
        error_ = error;
    return path;
}

void SampleBuilder::Place(const std::string& name, ModelAssembler::Handle mesh, Tissue tissue,
                          const Matrix34& transform, const std::vector<std::string>& folders,
                          const std::string& page, bool hidden) {
    PlacedStructure s{name, {mesh}, Material(tissue), transform, folders, Page(page), hidden};
    std::string error;
    if (!package_.AddStructure(s, error) && error_.empty())
        error_ = error;
    ++structures_;
}

void SampleBuilder::Single(const std::string& name, const SourceMesh& mesh, Tissue tissue,
                           const std::vector<std::string>& folders, const std::string& page, bool hidden) {
    Place(name, package_.Model().AddMesh(mesh), tissue, Matrix34{}, folders, page, hidden);
}

void SampleBuilder::Pair(const std::string& name, const SourceMesh& leftMesh, Tissue tissue,
                         const std::vector<std::string>& folders, const std::string& page, bool hidden,
                         Vec3 rightShift) {
    const ModelAssembler::Handle mesh = package_.Model().AddMesh(leftMesh);
    Place("Left " + name, mesh, tissue, Matrix34{}, folders, page, hidden);
    // Both sides share one mesh; the right one is mirrored in x and then moved by rightShift.
    Place("Right " + name, mesh, tissue, Compose(Translation(rightShift), MirrorX()), folders, page, hidden);
}

} // namespace torsanel::sample
