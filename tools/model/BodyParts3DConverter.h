#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace torsanel {

class ModelPackage;

// "bodyparts3d DIR OUTDIR [--lungs DIR] [--terms FILE]": a model of the public BodyParts3D data. Every OBJ
// file becomes a render node named by its file id, coloured by its body system; every concept of the part-of
// tables becomes a structure bound to its element meshes, in folders that follow the part-of tree, with a
// page of its own. The optional lung lobes come in as translucent extra structures; the optional terms give
// the structures their names in other languages (the names file, data_files::kNames).
class BodyParts3DConverter {
  public:
    struct Summary {
        std::size_t meshes = 0;
        std::uint64_t triangles = 0;
        std::size_t structures = 0;
        // Element files that the tables list but the folder lacks; their concepts go without them.
        std::vector<std::string> missingFiles;
        // With a terms file: the structures that have names in the other languages, and the names of
        // those that have none.
        std::size_t named = 0;
        std::vector<std::string> unnamed;
        // Lines of the terms file that were skipped.
        std::vector<std::string> termProblems;
    };

    // The files beside the model that the conversion writes besides what every model folder holds.
    static constexpr const char* kLogFile = "ConversionLog.txt";

    // termsPath, when not empty, is a terms file (AnatomicalTerms.h) that names the structures in
    // other languages; a file not in its form fails the conversion.
    static bool Convert(const std::string& dataDir, const std::string& lungsDir, const std::string& termsPath,
                        ModelPackage& package, Summary& summary, std::string& error);
    static int Run(const std::string& dataDir, const std::string& outDir, const std::string& lungsDir,
                   std::ostream& out, std::ostream& err, const std::string& termsPath = {});
};

} // namespace torsanel
