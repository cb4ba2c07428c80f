/*
 * Assembles the whole sample body into a package and saves it. Build runs each generator through
 * one SampleBuilder and stops with the builder's first error. It then adds the start page, the
 * help page and the model name file. Run saves the package and returns exit code 0 on success or 1
 * on failure.
 */
#include "SampleBody.h"

#include "SampleBuilder.h"
#include "SamplePages.h"
#include "SampleParts.h"

#include "ModelPackage.h"
#include "ViewerPages.h"

#include <ostream>

namespace torsanel::sample {

bool SampleBody::Build(ModelPackage& package, std::string& error) {
    SampleBuilder builder(package);
    AddSkin(builder);
    AddSkull(builder);
    AddSpine(builder);
    AddThorax(builder);
    AddUpperLimbs(builder);
    AddLowerLimbs(builder);
    AddOrgans(builder);
    AddMuscles(builder);
    if (!builder.Error().empty()) {
        error = builder.Error();
        return false;
    }
    // The && chain stops at the first file that fails to add, leaving that file's message in
    // error.
    return package.Files().Add(ViewerPages::kStartPagePath,
                               ViewerPages::StartPage("Torsanel sample body", SamplePages::StartIntro()),
                               error) &&
           package.Files().Add(ViewerPages::kHelpPagePath, ViewerPages::Help(), error) &&
           package.Files().Add(data_files::kModelName, "Torsanel sample body\n", error);
}

int SampleBody::Run(const std::string& outDir, std::ostream& out, std::ostream& err) {
    ModelPackage package;
    std::string error;
    if (!Build(package, error) || !package.Save(outDir, error)) {
        err << "torsanel-model sample: " << error << '\n';
        return 1;
    }
    out << "wrote the sample body to " << outDir << '\n';
    return 0;
}

} // namespace torsanel::sample
