#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace torsanel {

class ISceneNode;
class OpenGLMeshShapeDLSceneNode;

// Progress of a long job: done out of total (triangles), called on the drawing thread.
using MeshProgress = std::function<void(std::size_t done, std::size_t total)>;

// Fills the buffers of meshes read in a DeferredMeshCompile: a second thread works out normals,
// welding and closedness for the meshes ahead while this thread loads each into its buffers (and
// works them out too when the next is not ready).
// The context must be current. progress (may be empty) hears 0 first, then after each mesh, and
// ends at the total.
void CompileMeshes(std::span<OpenGLMeshShapeDLSceneNode* const> meshes, const MeshProgress& progress);

// Every display-list mesh of the tree, definitions included.
std::vector<OpenGLMeshShapeDLSceneNode*> AllMeshes(ISceneNode& root);

// Makes the detail levels of meshes on a thread of its own, largest meshes first; the drawing
// thread records them as they come (CompileReady). Stopped and joined when destroyed, which must
// happen before the meshes go.
class DetailLevelBuilder {
  public:
    explicit DetailLevelBuilder(std::vector<OpenGLMeshShapeDLSceneNode*> meshes);
    ~DetailLevelBuilder();
    DetailLevelBuilder(const DetailLevelBuilder&) = delete;
    DetailLevelBuilder& operator=(const DetailLevelBuilder&) = delete;

    // Records the levels made so far, for about seconds at most (at least one mesh); the context must
    // be current. Answers true once every mesh has its levels recorded.
    bool CompileReady(double seconds);
    bool Done() const;

  private:
    struct Shared;
    std::vector<OpenGLMeshShapeDLSceneNode*> meshes_;
    std::size_t recorded_ = 0;
    std::shared_ptr<Shared> shared_;
};

} // namespace torsanel
