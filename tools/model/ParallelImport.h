#pragma once

#include "MeshImporter.h"
#include "SourceMesh.h"

#include "scene/math/BoundingBox.h"
#include "scene/math/Matrix34.h"

#include <string>
#include <vector>

namespace torsanel {

// One import a build needs: a file's selected nodes as one mesh, or (parts) one mesh per node name.
// The results are ready for the assembler: every mesh carries texture coordinates.
struct ImportJob {
    std::string file;
    NodeSelection selection;
    Matrix34 toModel;
    bool parts = false;

    bool ok = false;
    std::string error;
    SourceMesh mesh;
    Rgb color{};
    BoundingBox bounds = EmptyBox();
    std::vector<ImportedPart> partsFound;
    std::vector<BoundingBox> partBounds;
};

// Runs imports on the machine's cores: reading and welding the files is most of a build's time. Jobs
// of one file run on one thread, which reads the file once; the results do not depend on the order.
class ParallelImport {
  public:
    static void Run(std::vector<ImportJob>& jobs);

  private:
    static void RunOne(MeshImporter& importer, ImportJob& job);
};

} // namespace torsanel
