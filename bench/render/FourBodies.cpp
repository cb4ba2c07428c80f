/*
 * Builds a benchmark scene of four copies of one model spaced along x, and reads either that scene
 * or a single model for the benchmarks. Read fills the copies and derives the spacing from the
 * first copy's width. Offset turns a copy's index into its shift, and GetBounds and Draw both
 * apply it, so the bounds match what is drawn.
 */
#include "FourBodies.h"

#include "scene/ModelReader.h"
#include "scene/RenderContext.h"
#include "selection/ModelFolder.h"

#include <cstdio>
#include <cstdlib>

namespace torsanel {

// On a failed read, error takes the reader's message and the copies read so far are released with
// the scene.
std::unique_ptr<FourBodies> FourBodies::Read(const std::string& modelFile, std::string& error) {
    std::unique_ptr<FourBodies> scene(new FourBodies);
    for (auto& copy : scene->copies_) {
        ModelReadResult model = ReadModelFile(modelFile);
        if (!model) {
            error = model.error;
            return nullptr;
        }
        copy = std::move(model.root);
    }
    RenderContext query(Identity(), ModeDraw);
    const BoundingBox box = scene->copies_[0]->GetBounds(query);
    // A tenth of a body's width between neighbours.
    scene->spacing_ = (box.max.x - box.min.x) * 1.1f;
    return scene;
}

Vec3 FourBodies::Offset(std::size_t copy) const {
    // Centres the row on the origin: copies 0 to 3 sit at -1.5, -0.5, 0.5 and 1.5 spacings.
    return {spacing_ * (static_cast<float>(copy) - 1.5f), 0.0f, 0.0f};
}

BoundingBox FourBodies::GetBounds(RenderContext& context) {
    BoundingBox all = EmptyBox();
    for (std::size_t i = 0; i < copies_.size(); ++i) {
        const BoundingBox box = copies_[i]->GetBounds(context);
        ExtendBox(all, box.min + Offset(i));
        ExtendBox(all, box.max + Offset(i));
    }
    return all;
}

void FourBodies::Draw(RenderContext& context) {
    // The caller's view is kept and put back after the loop, so the context leaves as it came.
    const Matrix34 view = context.viewMatrix;
    for (std::size_t i = 0; i < copies_.size(); ++i) {
        Matrix34 shift = Identity();
        shift.translation = Offset(i);
        // Each copy is a whole model with its own deferred pass.
        context.viewMatrix = Compose(view, shift);
        context.deferredPass = false;
        copies_[i]->Traverse(context);
    }
    context.viewMatrix = view;
}

std::unique_ptr<ISceneNode> ReadBenchModel(const std::string& dir, bool four) {
    const std::string file = ModelFolder(dir).ModelPath();
    std::unique_ptr<ISceneNode> root;
    std::string error;
    if (four) {
        root = FourBodies::Read(file, error);
    } else {
        ModelReadResult model = ReadModelFile(file);
        root = std::move(model.root);
        error = model.error;
    }
    // Both paths end the program here on a null root, printing the error.
    if (!root) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::exit(1);
    }
    return root;
}

} // namespace torsanel
