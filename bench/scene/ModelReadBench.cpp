// Reading a large model from the page cache, against reading the same bytes with one read().
// The model (2,000 textured meshes, 2.5 million triangles) is generated once into the temp folder.
#include "scene/ISceneNode.h"
#include "scene/MeshShapeSceneNode.h"
#include "scene/ModelReader.h"
#include "scene/NonRenderSceneNode.h"
#include "scene/OutputStream.h"
#include "scene/RGBBitmapMaterialSceneNode.h"
#include "scene/RenderSceneNode.h"
#include "scene/RootSceneNode.h"
#include "scene/SceneNodeTypeRegistry.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace torsanel {
namespace {

constexpr int kMeshes = 2000;
constexpr int kRings = 25; // a latitude-longitude sphere of 25 x 25 quads: 1,250 triangles

MeshData SphereMesh(float radius, Vec3 centre) {
    MeshData m;
    for (int i = 0; i <= kRings; ++i) {
        const float theta = 3.14159265f * static_cast<float>(i) / kRings;
        for (int j = 0; j <= kRings; ++j) {
            const float phi = 2.0f * 3.14159265f * static_cast<float>(j) / kRings;
            m.positions.push_back(centre + Vec3{radius * std::sin(theta) * std::cos(phi),
                                                radius * std::sin(theta) * std::sin(phi),
                                                radius * std::cos(theta)});
            m.texCoords.push_back({static_cast<float>(j) / kRings, static_cast<float>(i) / kRings});
        }
    }
    for (int i = 0; i < kRings; ++i) {
        for (int j = 0; j < kRings; ++j) {
            const auto a = static_cast<std::uint16_t>(i * (kRings + 1) + j);
            const auto b = static_cast<std::uint16_t>(a + kRings + 1);
            m.triangles.push_back({a, b, static_cast<std::uint16_t>(b + 1)});
            m.triangles.push_back({a, static_cast<std::uint16_t>(b + 1), static_cast<std::uint16_t>(a + 1)});
        }
    }
    m.texTriangles = m.triangles;
    return m;
}

const std::string& LargeModelPath() {
    static const std::string path = [] {
        const std::string p = (std::filesystem::temp_directory_path() / "torsanel-bench-large.tnd").string();
        RootSceneNode root;
        auto* defs = new NonRenderSceneNode(&root);
        for (int k = 0; k < kMeshes; ++k) {
            const Vec3 centre{static_cast<float>(k % 50) * 30.0f, 0.0f, static_cast<float>(k / 50) * 30.0f};
            auto* mesh = new MeshShapeSceneNode(defs, SphereMesh(10.0f, centre),
                                                {centre - Vec3{10, 10, 10}, centre + Vec3{10, 10, 10}});
            std::vector<std::uint8_t> pixels(32 * 32 * 3, static_cast<std::uint8_t>(k));
            auto* material = new RGBBitmapMaterialSceneNode(defs, {200, 100, 50}, 32, 32, std::move(pixels));
            new RenderSceneNode(&root, "Structure " + std::to_string(k), material, mesh);
        }
        OutputStream out;
        root.Write(out);
        std::string error;
        if (!out.SaveToFile(p, error))
            std::abort();
        return p;
    }();
    return path;
}

// One read() of the whole file into a buffer allocated for it, as a loader that keeps the bytes would.
void RawRead(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    struct stat st {};
    ::fstat(fd, &st);
    std::unique_ptr<char[]> buffer(new char[static_cast<std::size_t>(st.st_size)]);
    const ssize_t got = ::read(fd, buffer.get(), static_cast<std::size_t>(st.st_size));
    benchmark::DoNotOptimize(got);
    benchmark::DoNotOptimize(buffer.get());
    ::close(fd);
}

void ReadModel(const std::string& path) {
    ModelReadResult model = ReadModelFile(path);
    if (!model)
        std::abort();
    benchmark::DoNotOptimize(model.root.get());
}

void Setup() {
    RegisterBaseSceneNodeTypes();
    RegisterPlainMeshSceneNodeType();
}

void BM_RawRead(benchmark::State& state) {
    const std::string& path = LargeModelPath();
    for (auto _ : state)
        RawRead(path);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(std::filesystem::file_size(path)));
}

void BM_ReadModel(benchmark::State& state) {
    Setup();
    const std::string& path = LargeModelPath();
    for (auto _ : state)
        ReadModel(path);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(std::filesystem::file_size(path)));
}

// Both, alternating within each iteration, so drift of the machine affects them alike.
void BM_ReadModelOverRawRead(benchmark::State& state) {
    Setup();
    const std::string& path = LargeModelPath();
    double raw = 0, model = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        RawRead(path);
        const auto t1 = std::chrono::steady_clock::now();
        ReadModel(path);
        const auto t2 = std::chrono::steady_clock::now();
        raw += std::chrono::duration<double>(t1 - t0).count();
        model += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["raw_ms"] = 1000.0 * raw / static_cast<double>(state.iterations());
    state.counters["model_ms"] = 1000.0 * model / static_cast<double>(state.iterations());
    state.counters["ratio"] = model / raw;
}

BENCHMARK(BM_RawRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadModel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadModelOverRawRead)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace
} // namespace torsanel

BENCHMARK_MAIN();
