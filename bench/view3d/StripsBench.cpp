// BuildStrips against meshoptimizer's stripifier on the same meshes in the same run.
//
// Meshes: the BodyParts3D OBJ files under $TORSANEL_SHARED_DATA/bodyparts3d/obj (default
// <source>/../shared/data), welded by position as the model builder stores them and split where a
// mesh needs more than 65,536 positions; generated grid and sphere meshes always. Every mesh is put
// through meshopt_optimizeVertexCache once at load, because the stripifier expects that order, and
// both stripifiers get the same triangle order. The stripifier joins its strips with degenerate
// triangles (restart index 0), as BuildStrips does.
//
// Counters: "ratio" is the BuildStrips time over the meshoptimizer time (processor time of the
// thread), both measured alternately within every iteration, so that the machine's drift between
// speeds falls on both alike;
// "ipt_*" are indices per input triangle (BuildStrips counts both its groups).

#include "view3d/core/BuildStrips.h"

#include <benchmark/benchmark.h>
#include <meshoptimizer.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace torsanel {
namespace {

struct BenchMesh {
    std::string name;
    std::vector<Triangle> triangles;
    std::size_t vertexCount = 0;
    std::vector<unsigned int> indices; // the same triangles for meshoptimizer
};

constexpr std::size_t kMaxVertices = 65536;

const char* SkipSpaces(const char* p, const char* end) {
    while (p < end && (*p == ' ' || *p == '\t'))
        ++p;
    return p;
}

// Reads the "v" and "f" lines of an OBJ file: positions, and faces as position indices (texture and
// normal indices after a slash are ignored), polygons split into fans. Positions with equal
// coordinates are merged. Returns false when the file cannot be read.
bool ReadObj(const std::filesystem::path& path, std::vector<std::array<float, 3>>& positions,
             std::vector<std::uint32_t>& corners) {
    std::error_code error;
    std::uintmax_t size = std::filesystem::file_size(path, error);
    std::FILE* file = error ? nullptr : std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return false;
    std::string text(static_cast<std::size_t>(size), '\0');
    bool complete = std::fread(text.data(), 1, text.size(), file) == text.size();
    std::fclose(file);
    if (!complete)
        return false;
    std::vector<std::array<float, 3>> raw;
    std::vector<std::int64_t> face;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        const char* lineEnd =
            static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        if (lineEnd == nullptr)
            lineEnd = end;
        if (lineEnd - p > 2 && p[0] == 'v' && p[1] == ' ') {
            std::array<float, 3> v = {};
            const char* q = p + 2;
            for (float& c : v) {
                q = SkipSpaces(q, lineEnd);
                q = std::from_chars(q, lineEnd, c).ptr;
            }
            raw.push_back(v);
        } else if (lineEnd - p > 2 && p[0] == 'f' && p[1] == ' ') {
            face.clear();
            const char* q = SkipSpaces(p + 2, lineEnd);
            while (q < lineEnd && *q != '\r') {
                std::int64_t index = 0;
                q = std::from_chars(q, lineEnd, index).ptr;
                face.push_back(index < 0 ? static_cast<std::int64_t>(raw.size()) + index : index - 1);
                while (q < lineEnd && *q != ' ' && *q != '\t')
                    ++q;
                q = SkipSpaces(q, lineEnd);
            }
            for (std::size_t i = 2; i < face.size(); ++i) {
                for (std::int64_t c : {face[0], face[i - 1], face[i]}) {
                    if (c < 0 || c >= static_cast<std::int64_t>(raw.size()))
                        return false;
                    corners.push_back(static_cast<std::uint32_t>(c));
                }
            }
        }
        p = lineEnd + 1;
    }

    std::map<std::array<float, 3>, std::uint32_t> welded;
    std::vector<std::uint32_t> remap(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        auto [it, added] = welded.try_emplace(raw[i], static_cast<std::uint32_t>(positions.size()));
        if (added)
            positions.push_back(raw[i]);
        remap[i] = it->second;
    }
    for (std::uint32_t& c : corners)
        c = remap[c];
    return true;
}

// Cuts a mesh into pieces of at most 65,536 vertices, in triangle order, and prepares each piece.
void AddPieces(const std::string& name, const std::vector<std::uint32_t>& corners, std::size_t vertexCount,
               std::vector<BenchMesh>& out) {
    std::vector<std::int32_t> local(vertexCount, -1);
    std::vector<std::uint32_t> used;
    std::vector<unsigned int> piece;
    auto flush = [&]() {
        if (piece.empty())
            return;
        BenchMesh m;
        m.name = name;
        m.vertexCount = used.size();
        m.indices.resize(piece.size());
        meshopt_optimizeVertexCache(m.indices.data(), piece.data(), piece.size(), m.vertexCount);
        for (std::size_t i = 0; i < m.indices.size(); i += 3)
            m.triangles.push_back({static_cast<std::uint16_t>(m.indices[i]),
                                   static_cast<std::uint16_t>(m.indices[i + 1]),
                                   static_cast<std::uint16_t>(m.indices[i + 2])});
        out.push_back(std::move(m));
        for (std::uint32_t v : used)
            local[v] = -1;
        used.clear();
        piece.clear();
    };
    for (std::size_t i = 0; i + 2 < corners.size(); i += 3) {
        std::size_t fresh = 0;
        for (std::size_t c = i; c < i + 3; ++c)
            fresh += local[corners[c]] < 0 ? 1 : 0;
        if (used.size() + fresh > kMaxVertices)
            flush();
        for (std::size_t c = i; c < i + 3; ++c) {
            std::uint32_t v = corners[c];
            if (local[v] < 0) {
                local[v] = static_cast<std::int32_t>(used.size());
                used.push_back(v);
            }
            piece.push_back(static_cast<unsigned int>(local[v]));
        }
    }
    flush();
}

std::vector<BenchMesh> LoadBodyParts3D() {
    const char* env = std::getenv("TORSANEL_SHARED_DATA");
    std::filesystem::path data = env != nullptr
                                     ? std::filesystem::path(env)
                                     : std::filesystem::path(TORSANEL_SOURCE_DIR) / ".." / "shared" / "data";
    std::filesystem::path folder = data / "bodyparts3d" / "obj";
    std::vector<BenchMesh> meshes;
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        std::fprintf(stderr, "bench-strips: no BodyParts3D meshes in %s; generated meshes only\n",
                     folder.c_str());
        return meshes;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().extension() == ".obj")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::size_t unreadable = 0;
    for (const auto& file : files) {
        std::vector<std::array<float, 3>> positions;
        std::vector<std::uint32_t> corners;
        if (!ReadObj(file, positions, corners)) {
            ++unreadable;
            continue;
        }
        AddPieces(file.stem().string(), corners, positions.size(), meshes);
    }
    std::fprintf(stderr, "bench-strips: %zu BodyParts3D files from %s as %zu meshes (%zu unreadable)\n",
                 files.size(), folder.c_str(), meshes.size(), unreadable);
    return meshes;
}

BenchMesh Generated(const std::string& name, const std::vector<std::uint32_t>& corners,
                    std::size_t vertexCount) {
    std::vector<BenchMesh> pieces;
    AddPieces(name, corners, vertexCount, pieces);
    return std::move(pieces.front());
}

// A flat grid of quads split along one diagonal, as a terrain or a cut surface.
BenchMesh Grid(std::uint32_t cols, std::uint32_t rows) {
    std::vector<std::uint32_t> corners;
    for (std::uint32_t y = 0; y < rows; ++y) {
        for (std::uint32_t x = 0; x < cols; ++x) {
            std::uint32_t v00 = y * (cols + 1) + x;
            std::uint32_t v01 = v00 + cols + 1;
            corners.insert(corners.end(), {v00, v00 + 1, v01 + 1, v00, v01 + 1, v01});
        }
    }
    return Generated("grid", corners, (cols + 1) * (rows + 1));
}

// A closed latitude/longitude sphere with fans at the poles, as an organ surface.
BenchMesh Sphere(std::uint32_t slices, std::uint32_t stacks) {
    // Vertex 0 is the north pole, 1 the south pole, then rings of `slices` vertices.
    auto ring = [&](std::uint32_t stack, std::uint32_t slice) {
        return 2 + (stack - 1) * slices + slice % slices;
    };
    std::vector<std::uint32_t> corners;
    for (std::uint32_t s = 0; s < slices; ++s)
        corners.insert(corners.end(), {0, ring(1, s), ring(1, s + 1)});
    for (std::uint32_t k = 1; k + 1 < stacks; ++k) {
        for (std::uint32_t s = 0; s < slices; ++s) {
            std::uint32_t a = ring(k, s), b = ring(k, s + 1), c = ring(k + 1, s), d = ring(k + 1, s + 1);
            corners.insert(corners.end(), {a, c, d, a, d, b});
        }
    }
    for (std::uint32_t s = 0; s < slices; ++s)
        corners.insert(corners.end(), {1, ring(stacks - 1, s + 1), ring(stacks - 1, s)});
    return Generated("sphere", corners, 2 + (stacks - 1) * slices);
}

// Processor time of this thread: other processes on the machine then slow neither side.
double ThreadSeconds() {
    timespec t = {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

struct Tally {
    double seconds = 0;
    std::size_t indices = 0;
};

Tally RunBuildStrips(const std::vector<const BenchMesh*>& meshes, std::vector<PrimitiveGroup>& groups) {
    Tally tally;
    double begin = ThreadSeconds();
    for (const BenchMesh* m : meshes) {
        groups.clear();
        BuildStrips(m->triangles, m->vertexCount, groups);
        for (const PrimitiveGroup& g : groups)
            tally.indices += g.indices.size();
        benchmark::DoNotOptimize(groups.data());
    }
    tally.seconds = ThreadSeconds() - begin;
    return tally;
}

Tally RunMeshopt(const std::vector<const BenchMesh*>& meshes, std::vector<unsigned int>& strip) {
    Tally tally;
    double begin = ThreadSeconds();
    for (const BenchMesh* m : meshes) {
        tally.indices +=
            meshopt_stripify(strip.data(), m->indices.data(), m->indices.size(), m->vertexCount, 0);
        benchmark::DoNotOptimize(strip.data());
    }
    tally.seconds = ThreadSeconds() - begin;
    return tally;
}

void Compare(benchmark::State& state, std::vector<const BenchMesh*> meshes) {
    std::size_t triangles = 0;
    std::size_t largest = 0;
    for (const BenchMesh* m : meshes) {
        triangles += m->triangles.size();
        largest = std::max(largest, m->indices.size());
    }
    std::vector<PrimitiveGroup> groups;
    std::vector<unsigned int> strip(meshopt_stripifyBound(largest));
    Tally ours;
    Tally theirs;
    bool oursFirst = true;
    for (auto _ : state) {
        // Alternate which one runs first, so that neither always meets a cold cache.
        Tally a;
        Tally b;
        if (oursFirst) {
            a = RunBuildStrips(meshes, groups);
            b = RunMeshopt(meshes, strip);
        } else {
            b = RunMeshopt(meshes, strip);
            a = RunBuildStrips(meshes, groups);
        }
        oursFirst = !oursFirst;
        ours.seconds += a.seconds;
        ours.indices = a.indices;
        theirs.seconds += b.seconds;
        theirs.indices = b.indices;
    }
    auto iterations = static_cast<double>(state.iterations());
    state.counters["meshes"] = static_cast<double>(meshes.size());
    state.counters["triangles"] = static_cast<double>(triangles);
    state.counters["ms_BuildStrips"] = 1000.0 * ours.seconds / iterations;
    state.counters["ms_meshopt"] = 1000.0 * theirs.seconds / iterations;
    state.counters["ratio"] = ours.seconds / theirs.seconds;
    state.counters["ipt_BuildStrips"] = static_cast<double>(ours.indices) / static_cast<double>(triangles);
    state.counters["ipt_meshopt"] = static_cast<double>(theirs.indices) / static_cast<double>(triangles);
}

} // namespace
} // namespace torsanel

int main(int argc, char** argv) {
    using namespace torsanel;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    // Loaded once and kept for the whole run; the benchmarks refer to them.
    static std::vector<BenchMesh> bodyParts = LoadBodyParts3D();
    static std::vector<BenchMesh> generated = {Grid(255, 255), Sphere(256, 128)};

    for (const BenchMesh& m : generated)
        benchmark::RegisterBenchmark(("strips/" + m.name).c_str(), Compare, std::vector<const BenchMesh*>{&m})
            ->Unit(benchmark::kMillisecond);
    if (!bodyParts.empty()) {
        std::vector<const BenchMesh*> all;
        const BenchMesh* largest = &bodyParts.front();
        for (const BenchMesh& m : bodyParts) {
            all.push_back(&m);
            if (m.triangles.size() > largest->triangles.size())
                largest = &m;
        }
        benchmark::RegisterBenchmark(("strips/bodyparts3d-largest-" + largest->name).c_str(), Compare,
                                     std::vector<const BenchMesh*>{largest})
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("strips/bodyparts3d-all", Compare, all)->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
