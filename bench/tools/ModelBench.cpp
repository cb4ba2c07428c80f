// Reading the BodyParts3D model with the plain (non-GL) reader against importing the same OBJ files
// with Assimp, in the same run.
//
// Data: the BodyParts3D folder under $TORSANEL_SHARED_DATA (default <source>/../shared/data). At start
// the data is converted once into a temporary folder (without the lung lobes, so both sides hold the
// same meshes); the conversion's time is printed. Without the data the program says so and exits.
//
// BM_ReadVsAssimp times, within every iteration, one read of the model and one Assimp import of all
// OBJ files (triangulated, as the builder imports them), so that the machine's drift between speeds
// falls on both alike. Counters: read_ms, assimp_ms and ratio = assimp_ms / read_ms (the goal is 10
// or more). BM_AssimpIndexed imports with aiProcess_JoinIdenticalVertices, which gives indexed meshes
// as the model file holds them: the costlier, fairer match.

#include "BodyParts3DConverter.h"
#include "Manifest.h"
#include "ManifestBuilder.h"
#include "ManifestReader.h"
#include "MeshImporter.h"
#include "ModelPackage.h"
#include "SourceMesh.h"

#include "scene/ISceneNode.h"
#include "scene/ModelReader.h"
#include "scene/SceneNodeTypeRegistry.h"

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace torsanel {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

fs::path g_model;
fs::path g_manifest;
fs::path g_buildDir;
std::vector<fs::path> g_objFiles;

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The process's processor time: on a shared machine it varies far less than the wall clock.
double CpuMilliseconds() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

std::size_t ReadModel() {
    const ModelReadResult model = ReadModelFile(g_model.string());
    if (!model)
        std::fprintf(stderr, "%s\n", model.error.c_str());
    return model ? model.root->GetChildCount() : 0;
}

std::size_t ImportAll(unsigned flags) {
    Assimp::Importer importer;
    std::size_t faces = 0;
    for (const fs::path& file : g_objFiles) {
        const aiScene* scene = importer.ReadFile(file.string(), flags);
        for (unsigned i = 0; scene && i < scene->mNumMeshes; ++i)
            faces += scene->mMeshes[i]->mNumFaces;
    }
    return faces;
}

void BM_ReadModel(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadModel());
}

void BM_ReadVsAssimp(benchmark::State& state) {
    double read = 0, assimp = 0;
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        benchmark::DoNotOptimize(ReadModel());
        const Clock::time_point t1 = Clock::now();
        benchmark::DoNotOptimize(ImportAll(aiProcess_Triangulate));
        const Clock::time_point t2 = Clock::now();
        read += Milliseconds(t1 - t0);
        assimp += Milliseconds(t2 - t1);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["read_ms"] = read / n;
    state.counters["assimp_ms"] = assimp / n;
    state.counters["ratio"] = assimp / read;
}

int BuildAll() {
    std::ostringstream out, err;
    const int status = ManifestBuilder::Run(g_manifest.string(), g_buildDir.string(), out, err);
    if (status != 0)
        std::fprintf(stderr, "%s", err.str().c_str());
    return status;
}

void BM_BuildVsAssimp(benchmark::State& state) {
    double build = 0, assimp = 0, buildCpu = 0, assimpCpu = 0;
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        const double c0 = CpuMilliseconds();
        benchmark::DoNotOptimize(BuildAll());
        const Clock::time_point t1 = Clock::now();
        const double c1 = CpuMilliseconds();
        benchmark::DoNotOptimize(ImportAll(aiProcess_Triangulate | aiProcess_JoinIdenticalVertices));
        const Clock::time_point t2 = Clock::now();
        const double c2 = CpuMilliseconds();
        build += Milliseconds(t1 - t0);
        assimp += Milliseconds(t2 - t1);
        buildCpu += c1 - c0;
        assimpCpu += c2 - c1;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["build_ms"] = build / n;
    state.counters["assimp_ms"] = assimp / n;
    state.counters["ratio"] = build / assimp;
    state.counters["cpu_ratio"] = buildCpu / assimpCpu;
}

// Processor time of each stage of one build, within the build itself.
void BM_BuildStages(benchmark::State& state) {
    double import = 0, assemble = 0, save = 0;
    for (auto _ : state) {
        std::string error;
        Manifest manifest;
        ModelPackage package;
        std::vector<std::string> warnings;
        const double c0 = CpuMilliseconds();
        // The import alone, as the build does it, then the whole in-memory build.
        {
            MeshImporter importer;
            SourceMesh mesh;
            for (const fs::path& file : g_objFiles) {
                if (importer.Import(file.string(), 1.0f, mesh, error))
                    benchmark::DoNotOptimize(mesh.triangles.size());
            }
        }
        const double c1 = CpuMilliseconds();
        if (!ManifestReader::ReadFile(g_manifest.string(), manifest, error) ||
            !ManifestBuilder::Build(manifest, package, warnings, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
        }
        const double c2 = CpuMilliseconds();
        if (!package.SaveReplacing(g_buildDir.string(), error))
            std::fprintf(stderr, "%s\n", error.c_str());
        const double c3 = CpuMilliseconds();
        import += c1 - c0;
        // The in-memory build imports the files again; what it spends beyond that is its own.
        assemble += (c2 - c1) - (c1 - c0);
        save += c3 - c2;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["import_cpu_ms"] = import / n;
    state.counters["assemble_cpu_ms"] = assemble / n;
    state.counters["save_cpu_ms"] = save / n;
}

void BM_AssimpIndexed(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(ImportAll(aiProcess_Triangulate | aiProcess_JoinIdenticalVertices));
}

} // namespace
} // namespace torsanel

int main(int argc, char** argv) {
    using namespace torsanel;
    benchmark::Initialize(&argc, argv);
    const char* env = std::getenv("TORSANEL_SHARED_DATA");
    const fs::path data = fs::path(env && *env ? env : TORSANEL_SOURCE_DIR "/../shared/data") / "bodyparts3d";
    if (!fs::exists(data / "obj")) {
        std::printf("BodyParts3D data not found at %s: set TORSANEL_SHARED_DATA to the shared data folder\n",
                    data.string().c_str());
        return 0;
    }
    for (const auto& entry : fs::directory_iterator(data / "obj")) {
        if (entry.path().extension() == ".obj")
            g_objFiles.push_back(entry.path());
    }
    RegisterBaseSceneNodeTypes();
    RegisterPlainMeshSceneNodeType();

    const fs::path folder =
        fs::temp_directory_path() / ("torsanel-bench-model-" + std::to_string(::getpid()));
    std::ostringstream out, err;
    const Clock::time_point start = Clock::now();
    if (BodyParts3DConverter::Run(data.string(), folder.string(), "", out, err) != 0) {
        std::fprintf(stderr, "%s", err.str().c_str());
        return 1;
    }
    std::printf("conversion of %zu OBJ files: %.2f s; %s", g_objFiles.size(),
                Milliseconds(Clock::now() - start) / 1000.0, out.str().c_str());
    g_model = folder / ModelPackage::kModelFile;

    // A manifest that names every OBJ file as a structure, taken as it comes (millimetres, +z up).
    g_manifest = folder.string() + "-manifest.json";
    g_buildDir = folder.string() + "-build";
    {
        std::ofstream manifest(g_manifest);
        manifest << "{\"structures\": [";
        for (std::size_t i = 0; i < g_objFiles.size(); ++i) {
            manifest << (i ? ",\n" : "\n") << "{\"name\": \"" << g_objFiles[i].stem().string()
                     << "\", \"mesh\": \"" << g_objFiles[i].string() << "\"}";
        }
        manifest << "]}\n";
    }
    std::printf("model file: %.1f MB\n", static_cast<double>(fs::file_size(g_model)) / 1e6);

    benchmark::RegisterBenchmark("BM_ReadModel", BM_ReadModel)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ReadVsAssimp", BM_ReadVsAssimp)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark("BM_BuildVsAssimp", BM_BuildVsAssimp)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark("BM_BuildStages", BM_BuildStages)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark("BM_AssimpIndexed", BM_AssimpIndexed)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(folder);
    fs::remove_all(g_buildDir);
    fs::remove(g_manifest);
    return 0;
}
