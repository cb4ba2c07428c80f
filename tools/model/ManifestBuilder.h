#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace torsanel {

struct Manifest;
class ModelPackage;

// "build MANIFEST OUTDIR": a model folder from the meshes, colours, folders and pages a manifest names.
class ManifestBuilder {
  public:
    // Exit status: 0 when the folder is written, 1 with a message on err otherwise.
    static int Run(const std::string& manifestPath, const std::string& outDir, std::ostream& out,
                   std::ostream& err);
    // Fills package with the manifest's structures, pages, start page and help; warnings get what
    // looks wrong without being an error (a model far from a body's size).
    static bool Build(const Manifest& manifest, ModelPackage& package, std::vector<std::string>& warnings,
                      std::string& error);
};

} // namespace torsanel
