#pragma once

#include "Tissue.h"

#include "ModelAssembler.h"

#include <map>
#include <string>
#include <vector>

namespace torsanel {
class ModelPackage;
struct SourceMesh;
} // namespace torsanel

namespace torsanel::sample {

// What the generators of the sample body add structures through: one material per tissue, a page
// per structure from the sample's texts, left and right sides from one mesh.
class SampleBuilder {
  public:
    explicit SampleBuilder(ModelPackage& package) : package_(package) {}

    // A structure placed as built. page is the key of its text (see SamplePages).
    void Single(const std::string& name, const SourceMesh& mesh, Tissue tissue,
                const std::vector<std::string>& folders, const std::string& page, bool hidden = false);
    // "Left name" from a mesh built on the body's left (x > 0) and "Right name", its mirror image,
    // both from the one mesh. rightShift moves the right one after mirroring (the right kidney
    // lies lower than the left).
    void Pair(const std::string& name, const SourceMesh& leftMesh, Tissue tissue,
              const std::vector<std::string>& folders, const std::string& page, bool hidden = false,
              Vec3 rightShift = {});

    // The first error met, if any; generation goes on, and the caller reports it.
    const std::string& Error() const { return error_; }
    std::size_t StructureCount() const { return structures_; }

  private:
    ModelAssembler::Handle Material(Tissue tissue);
    std::string Page(const std::string& key);
    void Place(const std::string& name, ModelAssembler::Handle mesh, Tissue tissue, const Matrix34& transform,
               const std::vector<std::string>& folders, const std::string& page, bool hidden);

    ModelPackage& package_;
    std::map<Tissue, ModelAssembler::Handle> materials_;
    std::string error_;
    std::size_t structures_ = 0;
};

} // namespace torsanel::sample
