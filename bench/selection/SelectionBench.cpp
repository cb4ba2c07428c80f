// Reading a node list at the scale of a real atlas, against a plain line-by-line read of the same
// file, and refreshing every item's visibility state after a change, against one pass over the
// bindings. Each pair is timed in the same iterations, so the machine's drift cancels out.
#include "scene/ConstantTransformSceneNode.h"
#include "scene/MeshShapeSceneNode.h"
#include "scene/NonRenderSceneNode.h"
#include "scene/RenderSceneNode.h"
#include "scene/RootSceneNode.h"
#include "selection/IMessageSink.h"
#include "selection/NodeListReader.h"
#include "selection/RootSelectionNode.h"
#include "selection/SceneSelectionNode.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <random>
#include <set>
#include <string>
#include <time.h>
#include <unistd.h>

namespace torsanel {
namespace {

constexpr int kRenderNodes = 2500;
constexpr int kFolders = 2000;
constexpr int kEntries = 1400;
constexpr int kBindings = 18000;

class NullSink : public IMessageSink {
  public:
    void ShowMessage(const std::string&, const std::string&) override { ++count; }
    int count = 0;
};

// A fixed sequence, so every run reads the same file.
class Random {
  public:
    unsigned Next(unsigned bound) { return static_cast<unsigned>(engine_() % bound); }

  private:
    std::minstd_rand engine_{42};
};

std::string NodeName(unsigned i) {
    char name[32];
    std::snprintf(name, sizeof name, "FJ%05u", 1000 + i * 7);
    return name;
}

// 2,500 render nodes under ten transforms, sharing one mesh, and the node list over them.
struct Atlas {
    Atlas() {
        auto* definitions = new NonRenderSceneNode(&root);
        auto* cube = new MeshShapeSceneNode(definitions, MeshData{}, BoundingBox{{0, 0, 0}, {1, 1, 1}});
        ISceneNode* parent = nullptr;
        for (unsigned i = 0; i < kRenderNodes; ++i) {
            if (i % 250 == 0)
                parent = new ConstantTransformSceneNode(&root, Identity());
            new RenderSceneNode(parent, NodeName(i), nullptr, cube);
        }
        dir = std::filesystem::temp_directory_path() / ("torsanel-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        path = (dir / "NodeTree.txt").string();
        logPath = (dir / "TNErrorLog.txt").string();
        WriteNodeList();
    }
    ~Atlas() {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    // Folders five to a parent, so paths run up to five deep; every entry stands in one of the deepest
    // folders and every third also in one folder above; one entry in seven covers a large part.
    void WriteNodeList() const {
        std::vector<std::string> paths;
        for (int i = 0; i < kFolders; ++i) {
            const std::string name = "Region " + std::to_string(i);
            paths.push_back(i < 5 ? name : paths[static_cast<std::size_t>(i / 5 - 1)] + "." + name);
        }
        Random random;
        std::vector<int> counts;
        int total = 0;
        for (int e = 0; e < kEntries; ++e) {
            counts.push_back(e % 7 == 0 ? 60 : 1 + static_cast<int>(random.Next(6)));
            total += counts.back();
        }
        // Spread what is left over the large entries, so the total is exact.
        for (int e = 0; total != kBindings; e = (e + 7) % kEntries) {
            const int step = total < kBindings ? 1 : -1;
            counts[static_cast<std::size_t>(e)] += step;
            total += step;
        }
        std::ofstream out(path, std::ios::binary);
        out << "# Generated atlas\r\n";
        for (int e = 0; e < kEntries; ++e) {
            out << "\"Structure " << e << "\"\r\n";
            out << "+" << paths[static_cast<std::size_t>(kFolders - 1 - e)] << "\r\n";
            if (e % 3 == 0)
                out << "+" << paths[static_cast<std::size_t>(399 + (e / 3) % 201)] << "\r\n";
            for (int b = 0; b < counts[static_cast<std::size_t>(e)]; ++b) {
                out << "- " << NodeName(random.Next(kRenderNodes)) << "\r\n";
            }
            out << "=pages/structure" << e << ".html\r\n";
            if (e % 20 == 0)
                out << "*hideNodes\r\n";
        }
    }

    RootSceneNode root;
    std::filesystem::path dir;
    std::string path;
    std::string logPath;
};

Atlas& TheAtlas() {
    static Atlas atlas;
    return atlas;
}

// The thread's own processor time, so that other processes on a busy machine do not count.
double Now() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double PlainRead(const std::string& path) {
    const double start = Now();
    std::ifstream in(path, std::ios::binary);
    std::string line;
    std::size_t bytes = 0;
    while (std::getline(in, line))
        bytes += line.size();
    benchmark::DoNotOptimize(bytes);
    return Now() - start;
}

double ReadTree(Atlas& atlas) {
    NullSink sink;
    const double start = Now();
    auto tree = ReadNodeListSpecification(atlas.root, atlas.path, atlas.logPath, sink);
    const double seconds = Now() - start;
    benchmark::DoNotOptimize(tree.get());
    return seconds;
}

void BM_ReadNodeList(benchmark::State& state) {
    Atlas& atlas = TheAtlas();
    double reader = 0;
    double anchor = 0;
    bool readerFirst = true;
    for (auto _ : state) {
        // Alternate the order so neither side always finds the cache warmed by the other.
        const double a = readerFirst ? ReadTree(atlas) : PlainRead(atlas.path);
        const double b = readerFirst ? PlainRead(atlas.path) : ReadTree(atlas);
        const double r = readerFirst ? a : b;
        reader += r;
        anchor += readerFirst ? b : a;
        readerFirst = !readerFirst;
        state.SetIterationTime(r);
    }
    state.counters["getline_us"] = benchmark::Counter(anchor * 1e6 / static_cast<double>(state.iterations()));
    state.counters["ratio_to_getline"] = benchmark::Counter(reader / anchor);
    state.counters["bytes"] = benchmark::Counter(static_cast<double>(std::filesystem::file_size(atlas.path)));
}
BENCHMARK(BM_ReadNodeList)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Every item of tree mode, in its order: a node placed twice is two items, as in the view.
void CollectItems(ISelectionNode& folder, std::vector<ISelectionNode*>& items) {
    for (std::uint32_t i = 0, n = folder.GetChildCount(); i < n; ++i) {
        ISelectionNode* child = folder.GetChild(i);
        items.push_back(child);
        CollectItems(*child, items);
    }
}

void BM_RefreshStates(benchmark::State& state) {
    Atlas& atlas = TheAtlas();
    NullSink sink;
    auto tree = ReadNodeListSpecification(atlas.root, atlas.path, atlas.logPath, sink);
    std::vector<ISelectionNode*> items;
    CollectItems(*tree, items);
    std::size_t bindings = 0;
    for (SceneSelectionNode* entry : tree->entries)
        bindings += entry->sceneNodes.size();

    std::uint32_t generation = 1;
    double refresh = 0;
    double anchor = 0;
    std::size_t changed = 0;
    for (auto _ : state) {
        SceneSelectionNode* entry = tree->entries[changed++ % tree->entries.size()];
        entry->SetVisible(changed % 2 == 0);
        ++generation;
        double start = Now();
        unsigned sum = 0;
        for (ISelectionNode* item : items)
            sum += static_cast<unsigned>(item->GetVisibilityState(generation));
        const double r = Now() - start;
        // The least a refresh can do: read each bound node's flag once.
        start = Now();
        unsigned shown = 0;
        for (SceneSelectionNode* e : tree->entries) {
            for (RenderSceneNode* node : e->sceneNodes)
                shown += node->visible;
        }
        anchor += Now() - start;
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(shown);
        refresh += r;
        state.SetIterationTime(r);
    }
    const double iterations = static_cast<double>(state.iterations());
    std::set<ISelectionNode*> nodes(items.begin(), items.end());
    state.counters["items"] = benchmark::Counter(static_cast<double>(items.size()));
    state.counters["nodes"] = benchmark::Counter(static_cast<double>(nodes.size()));
    state.counters["bindings"] = benchmark::Counter(static_cast<double>(bindings));
    state.counters["ns_per_item"] =
        benchmark::Counter(refresh * 1e9 / iterations / static_cast<double>(items.size()));
    state.counters["ratio_to_flag_pass"] = benchmark::Counter(refresh / anchor);
}
BENCHMARK(BM_RefreshStates)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace torsanel

int main(int argc, char** argv) {
    // Freed memory stays with the process, so every iteration reuses pages it owns: otherwise
    // glibc returns the freed tree to the system and each iteration pays for fresh pages, which
    // these machines fill slowly, and measures the allocator's heuristics instead of the reading.
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
