// Feeds arbitrary bytes to the model reader; a model that loads is also drawn, bounded and written.
#include "scene/ISceneNode.h"
#include "scene/ModelReader.h"
#include "scene/OutputStream.h"
#include "scene/RenderContext.h"
#include "scene/SceneNodeTypeRegistry.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The static initializer runs the registrations once per process, before the first input is
    // read, so every later input finds the base and plain mesh node types registered.
    static const bool registered = [] {
        torsanel::RegisterBaseSceneNodeTypes();
        torsanel::RegisterPlainMeshSceneNodeType();
        return true;
    }();
    (void)registered;
    torsanel::ModelReadResult model = torsanel::ReadModelBytes({data, size}, "fuzz");
    // An input the reader rejects ends here; only a loaded model is drawn, bounded and written.
    if (!model)
        return 0;
    torsanel::RenderContext frame(torsanel::Identity(), torsanel::ModeDraw);
    model.root->Traverse(frame);
    // GetBounds gets its own fresh context rather than reusing the one Traverse drew with.
    torsanel::RenderContext query(torsanel::Identity(), torsanel::ModeDraw);
    model.root->GetBounds(query);
    torsanel::OutputStream out;
    model.root->Write(out);
    return 0;
}
