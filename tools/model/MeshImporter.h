#pragma once

#include "SourceMesh.h"
#include "TexturePainter.h"

#include "scene/math/Matrix34.h"

#include <memory>
#include <string>
#include <vector>

namespace torsanel {

// Which nodes of a file to take: all of them, or one node by name; in both cases without the nodes
// whose names match a pattern of exclude (with * and ?), and without what hangs below those.
struct NodeSelection {
    std::string node;
    std::vector<std::string> exclude;
};

// The triangles of the nodes of one name, and the colour of the first one's material.
struct ImportedPart {
    std::string name;
    SourceMesh mesh;
    Rgb color{};
};

// Reads mesh files through Assimp (OBJ, STL, PLY, glTF/GLB and whatever else it reads) into meshes:
// every triangle placed by the file's node transforms, then by toModel. A transform that mirrors has
// its triangles turned back, so outsides stay outside. Corners are welded by exact position, and
// texture coordinates by exact value, so surfaces that the file splits along normal or texture seams
// become closed and smooth again. Points and lines are left out; no triangle is dropped, degenerate
// ones included. A file read for the last call is not read again.
class MeshImporter {
  public:
    MeshImporter();
    ~MeshImporter();
    MeshImporter(const MeshImporter&) = delete;
    MeshImporter& operator=(const MeshImporter&) = delete;

    // The whole file as one mesh, scaled. False with the reason when the file cannot be read or holds
    // no triangle.
    bool Import(const std::string& path, float scale, SourceMesh& mesh, std::string& error);
    // The selected nodes as one mesh, with the colour of the first material met.
    bool Import(const std::string& path, const NodeSelection& selection, const Matrix34& toModel,
                SourceMesh& mesh, Rgb& color, std::string& error);
    // One part per name of the nodes that hold triangles, in the file's order; a node without a name
    // takes its mesh's, else the file's own name. False when no triangle is left.
    bool ImportParts(const std::string& path, const std::vector<std::string>& exclude,
                     const Matrix34& toModel, std::vector<ImportedPart>& parts, std::string& error);

  private:
    bool Read(const std::string& path, std::string& error);

    struct State;
    std::unique_ptr<State> state_;
};

} // namespace torsanel
