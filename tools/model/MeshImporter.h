#pragma once

#include <memory>
#include <string>

namespace torsanel {

struct SourceMesh;

// Reads a mesh file through Assimp (OBJ, STL, PLY, glTF/GLB and whatever else it reads) into one
// mesh: every triangle of every mesh of the file, placed by the file's node transforms and scaled.
// Corners are welded by exact position, and texture coordinates by exact value, so surfaces that
// the file splits along normal or texture seams become closed and smooth again. Points and lines
// are left out; no triangle is dropped, degenerate ones included.
class MeshImporter {
  public:
    MeshImporter();
    ~MeshImporter();
    MeshImporter(const MeshImporter&) = delete;
    MeshImporter& operator=(const MeshImporter&) = delete;

    // Answers false with the reason when the file cannot be read or holds no triangle.
    bool Import(const std::string& path, float scale, SourceMesh& mesh, std::string& error);

  private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace torsanel
