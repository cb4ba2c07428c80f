#pragma once

#include <iosfwd>
#include <string>

namespace torsanel {
class ModelPackage;
}

namespace torsanel::sample {

// "sample OUTDIR": the sample body that the viewer shows by default, made entirely by code in the
// repository, the same on every run.
class SampleBody {
  public:
    // Fills package with every structure, page, the start page and the help.
    static bool Build(ModelPackage& package, std::string& error);
    static int Run(const std::string& outDir, std::ostream& out, std::ostream& err);
};

} // namespace torsanel::sample
