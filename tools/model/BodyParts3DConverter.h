#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace torsanel {

class ModelPackage;

// "bodyparts3d DIR OUTDIR [--lungs DIR]": a model of the public BodyParts3D data. Every OBJ file
// becomes a render node named by its file id, coloured by its body system; every concept of the
// part-of tables becomes a structure bound to its element meshes, in folders that follow the part-of
// tree, with a page of its own. The optional lung lobes come in as translucent extra structures.
class BodyParts3DConverter {
  public:
    struct Summary {
        std::size_t meshes = 0;
        std::uint64_t triangles = 0;
        std::size_t structures = 0;
        // Element files that the tables list but the folder lacks; their concepts go without them.
        std::vector<std::string> missingFiles;
    };

    static bool Convert(const std::string& dataDir, const std::string& lungsDir, ModelPackage& package,
                        Summary& summary, std::string& error);
    static int Run(const std::string& dataDir, const std::string& outDir, const std::string& lungsDir,
                   std::ostream& out, std::ostream& err);
};

} // namespace torsanel
