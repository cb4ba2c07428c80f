// Reading a large model from the page cache, against reading the same bytes with one read() into a
// buffer the process already owns.
// The model (2,000 textured meshes, 2.5 million triangles) is generated once into the temp folder.
#include "scene/ISceneNode.h"
#include "scene/MeshData.h"
#include "scene/MeshShapeSceneNode.h"
#include "scene/ModelReader.h"
#include "scene/NonRenderSceneNode.h"
#include "scene/OutputStream.h"
#include "scene/RGBBitmapMaterialSceneNode.h"
#include "scene/RenderSceneNode.h"
#include "scene/RootSceneNode.h"
#include "scene/SceneNodeTypeRegistry.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#include <vector>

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
        if (!out.SaveToFile(p))
            std::abort();
        return p;
    }();
    return path;
}

std::size_t FileSize(const std::string& path) {
    return static_cast<std::size_t>(std::filesystem::file_size(path));
}

// One read() of the whole file into buffer, which holds at least the file's size.
void RawReadInto(const std::string& path, char* buffer) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    const ssize_t got = ::read(fd, buffer, FileSize(path));
    benchmark::DoNotOptimize(got);
    benchmark::DoNotOptimize(buffer);
    benchmark::ClobberMemory();
    ::close(fd);
}

// The anchor: the file read into a buffer the process already owns and has touched, as the reader's
// own arrays reuse heap memory freed by the model before. A buffer allocated for each read instead
// mostly times the first touch of fresh pages (shown beside it, not used as the anchor).
struct ReusedBuffer {
    explicit ReusedBuffer(const std::string& path) : bytes(FileSize(path), 1) {}
    std::vector<char> bytes;
};

void RawReadFresh(const std::string& path) {
    std::unique_ptr<char[]> buffer(new char[FileSize(path)]);
    RawReadInto(path, buffer.get());
}

void ReadModel(const std::string& path) {
    ModelReadResult model = ReadModelFile(path);
    if (!model)
        std::abort();
    benchmark::DoNotOptimize(model.root.get());
}

// The floor of any reader that keeps each mesh list in its own array: the file read through a
// 64 KiB buffer, as the reader's stream does, and copied into value-initialised vectors of the
// model's list sizes (no byte swaps, no checks, no nodes), all kept until the end like a model.
// With initialise false, the lists are uninitialised byte arrays instead: what value-initialising
// the vectors costs.
void CopyIntoLists(const std::string& path, bool initialise) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    std::vector<char> chunk(64 * 1024);
    std::size_t have = 0, at = 0;
    const auto take = [&](void* out, std::size_t n) {
        auto* dst = static_cast<char*>(out);
        while (n > 0) {
            if (at == have) {
                const ssize_t got = ::read(fd, chunk.data(), chunk.size());
                if (got <= 0)
                    return false;
                have = static_cast<std::size_t>(got);
                at = 0;
            }
            const std::size_t k = std::min(n, have - at);
            std::memcpy(dst, chunk.data() + at, k);
            at += k;
            dst += k;
            n -= k;
        }
        return true;
    };
    const MeshData shape = SphereMesh(1.0f, {});
    std::vector<MeshData> meshes;
    std::vector<std::vector<std::uint8_t>> pixels;
    bool more = true;
    if (!initialise) {
        const std::size_t sizes[] = {
            shape.triangles.size() * sizeof(Triangle), shape.positions.size() * sizeof(Vec3),
            shape.texTriangles.size() * sizeof(Triangle), shape.texCoords.size() * sizeof(Vec2), 32 * 32 * 3};
        std::vector<std::unique_ptr<std::uint8_t[]>> lists;
        while (more) {
            for (std::size_t size : sizes) {
                lists.emplace_back(new std::uint8_t[size]);
                more = more && take(lists.back().get(), size);
            }
        }
        benchmark::DoNotOptimize(lists.data());
        ::close(fd);
        return;
    }
    while (more) {
        MeshData& m = meshes.emplace_back();
        m.triangles.resize(shape.triangles.size());
        m.positions.resize(shape.positions.size());
        m.texTriangles.resize(shape.texTriangles.size());
        m.texCoords.resize(shape.texCoords.size());
        more = take(m.triangles.data(), m.triangles.size() * sizeof(Triangle)) &&
               take(m.positions.data(), m.positions.size() * sizeof(Vec3)) &&
               take(m.texTriangles.data(), m.texTriangles.size() * sizeof(Triangle)) &&
               take(m.texCoords.data(), m.texCoords.size() * sizeof(Vec2)) &&
               take(pixels.emplace_back(32 * 32 * 3).data(), 32 * 32 * 3);
    }
    benchmark::DoNotOptimize(meshes.data());
    ::close(fd);
}

void Setup() {
    RegisterBaseSceneNodeTypes();
    RegisterPlainMeshSceneNodeType();
}

void SetBytes(benchmark::State& state, const std::string& path) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(FileSize(path)));
}

void BM_RawReadReusedBuffer(benchmark::State& state) {
    const std::string& path = LargeModelPath();
    ReusedBuffer buffer(path);
    for (auto _ : state)
        RawReadInto(path, buffer.bytes.data());
    SetBytes(state, path);
}

void BM_RawReadFreshBuffer(benchmark::State& state) {
    const std::string& path = LargeModelPath();
    for (auto _ : state)
        RawReadFresh(path);
    SetBytes(state, path);
}

void BM_ReadModel(benchmark::State& state) {
    Setup();
    const std::string& path = LargeModelPath();
    for (auto _ : state)
        ReadModel(path);
    SetBytes(state, path);
}

// CPU time of this thread, kernel time included (the copy out of the page cache, page faults). On a
// shared machine waiting for a core inflates wall time at random; CPU time is what the code costs.
double ThreadSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// The model read against the anchor, alternating within each iteration so that drift of the machine
// affects them alike; ratio is model / anchor, in CPU time. The fresh-buffer read is timed in its
// own loop (ratio_to_fresh): within this one its unmapping of 63 MB slows both neighbours.
void BM_ReadModelOverRawRead(benchmark::State& state) {
    Setup();
    const std::string& path = LargeModelPath();
    ReusedBuffer buffer(path);
    double fresh = 0;
    for (int i = 0; i < 3; ++i) {
        const double t0 = ThreadSeconds();
        RawReadFresh(path);
        fresh += ThreadSeconds() - t0;
    }
    fresh /= 3;
    double raw = 0, model = 0, floor = 0, bytesFloor = 0;
    for (auto _ : state) {
        const double t0 = ThreadSeconds();
        RawReadInto(path, buffer.bytes.data());
        const double t1 = ThreadSeconds();
        ReadModel(path);
        const double t2 = ThreadSeconds();
        CopyIntoLists(path, true);
        const double t3 = ThreadSeconds();
        CopyIntoLists(path, false);
        const double t4 = ThreadSeconds();
        raw += t1 - t0;
        model += t2 - t1;
        floor += t3 - t2;
        bytesFloor += t4 - t3;
    }
    state.counters["list_copy_ms"] = 1000.0 * floor / static_cast<double>(state.iterations());
    state.counters["list_copy_ratio"] = floor / raw;
    state.counters["byte_copy_ratio"] = bytesFloor / raw;
    const auto n = static_cast<double>(state.iterations());
    state.counters["raw_reused_ms"] = 1000.0 * raw / n;
    state.counters["raw_fresh_ms"] = 1000.0 * fresh;
    state.counters["model_ms"] = 1000.0 * model / n;
    state.counters["ratio"] = model / raw;
    state.counters["ratio_to_fresh"] = model / n / fresh;
}

BENCHMARK(BM_RawReadReusedBuffer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawReadFreshBuffer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadModel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadModelOverRawRead)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace
} // namespace torsanel

BENCHMARK_MAIN();
