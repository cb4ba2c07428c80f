// The input is the text of a node list, read over a fixed model; the tree it gives is then used the
// way the views use it.
#include "SmallModel.h"

#include "scene/RenderContext.h"
#include "selection/NodeListReader.h"
#include "selection/RootSelectionNode.h"
#include "selection/SceneSelectionNode.h"
#include "selection/SelectionTreeText.h"
#include "selection/VisibilityCommands.h"

#include <cstddef>
#include <cstdint>
#include <sstream>

using namespace torsanel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::SmallModel model;
    model.Reset();
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    fuzz::NullSink sink;
    // Missing names are logged; the log goes nowhere.
    const auto root = ReadNodeListSpecification(model.root, in, "/dev/null", sink);

    (void)FormatSelectionTree(*root, 1);
    std::vector<SceneSelectionNode*> found;
    for (RenderSceneNode* node : model.nodes)
        root->CollectEntries(found, node);
    RenderContext context(Identity(), ModeDraw);
    (void)root->GetBoundingBox(context);
    std::uint32_t generation = 2;
    for (SceneSelectionNode* entry : root->entries) {
        HideOthers(*root, *entry);
        entry->SetHighlighted(true);
        (void)root->GetVisibilityState(generation);
        (void)root->GetHighlightState(generation++);
    }
    ShowAll(*root);
    return 0;
}
