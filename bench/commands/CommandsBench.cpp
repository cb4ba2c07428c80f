// The undo step of one user action on a real atlas: capturing the visibility of every render node and
// restoring it, against the anchor of one plain pass that writes every node's flag (goal: a small
// multiple of it, so that an undo step per action costs nothing a person notices). Also, for scale, a
// whole Hide Others recorded as a step, and the entry rule a hover asks for at every mouse move.
//   TORSANEL_BIG_DIR  a model folder, e.g. the converted BodyParts3D model; skipped without it
#include "commands/EntryRule.h"
#include "commands/StructureCommands.h"
#include "commands/VisibilityStep.h"
#include "scene/DataFiles.h"
#include "scene/ISceneNode.h"
#include "scene/ModelReader.h"
#include "scene/RenderSceneNode.h"
#include "scene/SceneNodeTypeRegistry.h"
#include "selection/IMessageSink.h"
#include "selection/NodeListReader.h"
#include "selection/RootSelectionNode.h"
#include "selection/SceneSelectionNode.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace torsanel {
namespace {

class CountingSink : public IMessageSink {
  public:
    void ShowMessage(const std::string&, const std::string&) override { ++count; }
    int count = 0;
};

struct Atlas {
    ModelReadResult model;
    std::unique_ptr<RootSelectionNode> structures;
    std::unique_ptr<StructureCommands> commands;
};

// Read with the plain node types: the commands need no OpenGL objects.
Atlas* Load() {
    static Atlas* loaded = []() -> Atlas* {
        const char* dir = std::getenv("TORSANEL_BIG_DIR");
        if (!dir)
            return nullptr;
        RegisterBaseSceneNodeTypes();
        RegisterPlainMeshSceneNodeType();
        auto* a = new Atlas;
        const std::filesystem::path folder(dir);
        a->model = ReadModelFile((folder / data_files::kModel).string());
        if (!a->model) {
            std::fprintf(stderr, "%s\n", a->model.error.c_str());
            std::exit(1);
        }
        CountingSink sink;
        const std::string log =
            (std::filesystem::temp_directory_path() / "torsanel-bench-commands.log").string();
        a->structures =
            ReadNodeListSpecification(*a->model.root, (folder / data_files::kNodeList).string(), log, sink);
        a->commands = std::make_unique<StructureCommands>(*a->structures, *a->model.root);
        return a;
    }();
    return loaded;
}

// The anchor: every node's flag written once, in list order.
void WriteEveryFlag(const RenderNodeList& nodes, bool flag) {
    for (RenderSceneNode* node : nodes.Nodes())
        node->visible = flag;
    benchmark::ClobberMemory();
}

void CaptureRestore(const StructureCommands& commands) {
    const VisibilitySnapshot snapshot = commands.Capture();
    snapshot.Restore();
    benchmark::ClobberMemory();
}

// The atlas, or null after marking the benchmark skipped.
Atlas* AtlasOrSkip(benchmark::State& state) {
    Atlas* a = Load();
    if (!a)
        state.SkipWithError("TORSANEL_BIG_DIR not set");
    return a;
}

void BM_WriteEveryFlag(benchmark::State& state) {
    Atlas* a = AtlasOrSkip(state);
    if (!a)
        return;
    bool flag = false;
    for (auto _ : state)
        WriteEveryFlag(a->commands->Nodes(), flag = !flag);
    a->commands->ResetVisibility();
    state.counters["render_nodes"] = static_cast<double>(a->commands->Nodes().size());
}
BENCHMARK(BM_WriteEveryFlag)->Unit(benchmark::kMicrosecond);

void BM_CaptureRestore(benchmark::State& state) {
    Atlas* a = AtlasOrSkip(state);
    if (!a)
        return;
    for (auto _ : state)
        CaptureRestore(*a->commands);
}
BENCHMARK(BM_CaptureRestore)->Unit(benchmark::kMicrosecond);

// Both alternately in the same iterations, so both see the same machine; the ratio is the figure.
void BM_CaptureRestoreOverWriteEveryFlag(benchmark::State& state) {
    Atlas* a = AtlasOrSkip(state);
    if (!a)
        return;
    double measured = 0, anchor = 0;
    bool flag = false;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        CaptureRestore(*a->commands);
        const auto t1 = std::chrono::steady_clock::now();
        WriteEveryFlag(a->commands->Nodes(), flag = !flag);
        const auto t2 = std::chrono::steady_clock::now();
        measured += std::chrono::duration<double>(t1 - t0).count();
        anchor += std::chrono::duration<double>(t2 - t1).count();
    }
    a->commands->ResetVisibility();
    state.counters["ratio"] = measured / anchor;
    state.counters["capture_restore_us"] = 1e6 * measured / static_cast<double>(state.iterations());
    state.counters["anchor_us"] = 1e6 * anchor / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CaptureRestoreOverWriteEveryFlag)->Unit(benchmark::kMicrosecond);

// A whole user action as the application will run it: Hide Others on the entry with the most nodes,
// between two captures, and its undo.
void BM_HideOthersAsAnUndoStep(benchmark::State& state) {
    Atlas* a = AtlasOrSkip(state);
    if (!a)
        return;
    SceneSelectionNode* largest = a->structures->entries.front();
    for (SceneSelectionNode* entry : a->structures->entries) {
        if (entry->sceneNodes.size() > largest->sceneNodes.size())
            largest = entry;
    }
    ISelectionNode* targets[] = {largest};
    for (auto _ : state) {
        std::optional<VisibilityStep> step =
            RecordVisibilityStep(a->commands->Nodes(), [&] { a->commands->HideOthers(targets); });
        if (step)
            step->Undo();
    }
    state.counters["bindings"] = static_cast<double>(largest->sceneNodes.size());
}
BENCHMARK(BM_HideOthersAsAnUndoStep)->Unit(benchmark::kMicrosecond);

// The hover path: which structure the node under the pointer belongs to.
void BM_FindEntry(benchmark::State& state) {
    Atlas* a = AtlasOrSkip(state);
    if (!a)
        return;
    const std::vector<RenderSceneNode*>& nodes = a->commands->Nodes().Nodes();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FindEntry(*a->structures, nodes[i]));
        i = (i + 97) % nodes.size();
    }
}
BENCHMARK(BM_FindEntry)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace torsanel

BENCHMARK_MAIN();
