// Start-up of the viewer: from process start until its first frame is on screen, with the peak memory
// of the process. The viewer runs as a child with --screenshot, which exits right after the first frame
// was swapped and the window grabbed; the wall time from the spawn to the child's end and its peak
// resident size (wait4's ru_maxrss) are what a user waits for and pays. The time includes a little
// more than the start-up: the grab draws the 3D view once more and the picture is written and the
// program shuts down (about a quarter of a second on BodyParts3D).
//
// Anchors, in the same iteration:
// - `torsanel-model render MODELDIR OUT.png`, our own tool drawing the same body into a picture (it
//   reads the model, compiles it and renders one frame offscreen);
// - f3d, a general mesh viewer (Debian package f3d), opening the same body as one OBJ file with
//   `f3d --output OUT.png`: it reads the file, draws one frame and writes it. The OBJ is written once
//   per run from the model itself (every structure's triangles in place, with the smooth normals the
//   viewer computes), so both draw the same triangles. Where f3d is not installed, that anchor is
//   skipped and the run says so.
//
// Models:
//   TORSANEL_SAMPLE_DIR  the sample body's folder (default: the build's bin/ folder)
//   TORSANEL_BIG_DIR     the converted BodyParts3D model; without it that case skips
// Run under xvfb-run: both children need a display.
#include "scene/ISceneNode.h"
#include "scene/MeshShapeSceneNode.h"
#include "scene/ModelReader.h"
#include "scene/RenderContext.h"
#include "scene/RenderSceneNode.h"
#include "scene/SceneNodeTypeRegistry.h"
#include "scene/SceneWalk.h"
#include "selection/ModelFolder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

fs::path g_scratch;
std::string g_f3d;

struct ChildRun {
    bool ok = false;
    double ms = 0.0;
    double peakMiB = 0.0;
};

// Runs the program to its end with its standard output discarded; its error output is shown only when
// it fails.
ChildRun RunChild(const std::vector<std::string>& args) {
    const std::string errorFile = (g_scratch / "child-stderr.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    ChildRun run;
    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        std::fprintf(stderr, "cannot start %s\n", argv[0]);
        return run;
    }
    int status = 0;
    rusage usage{};
    while (::wait4(pid, &status, 0, &usage) < 0) {
    }
    run.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0; // ru_maxrss is in KiB
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!run.ok) {
        std::fprintf(stderr, "%s failed (status %d):\n", argv[0], status);
        std::ifstream in(errorFile);
        for (std::string line; std::getline(in, line);)
            std::fprintf(stderr, "  %s\n", line.c_str());
    }
    return run;
}

// The f3d program on the PATH, or empty.
std::string FindF3d() {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin";
    for (std::size_t start = 0; start <= dirs.size();) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos)
            end = dirs.size();
        const fs::path candidate = fs::path(dirs.substr(start, end - start)) / "f3d";
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate.string();
        start = end + 1;
    }
    return {};
}

// Writes every structure of the model as it is drawn (each render node's mesh under its transform)
// into one OBJ file with positions, smooth normals and triangles.
bool WriteAnchorObj(const std::string& modelDir, const fs::path& out) {
    using namespace torsanel;
    RegisterBaseSceneNodeTypes();
    RegisterPlainMeshSceneNodeType();
    ModelReadResult model = ModelFolder(modelDir).ReadModel();
    if (!model) {
        std::fprintf(stderr, "%s\n", model.error.c_str());
        return false;
    }
    std::FILE* file = std::fopen(out.c_str(), "w");
    if (!file)
        return false;
    std::size_t base = 1;
    std::vector<Vec3> normals;
    for (ISceneNode* node : AllNodes(*model.root)) {
        auto* render = dynamic_cast<RenderSceneNode*>(node);
        auto* mesh = render ? dynamic_cast<MeshShapeSceneNode*>(render->GetShape()) : nullptr;
        if (!mesh)
            continue;
        RenderContext query(Identity(), ModeDraw);
        const Matrix34 m = render->GetWorldTransform(query);
        mesh->ComputeVertexNormals(normals);
        const MeshData& data = mesh->Data();
        for (const Vec3& p : data.positions) {
            const Vec3 q = TransformPoint(m, p);
            std::fprintf(file, "v %g %g %g\n", double{q.x}, double{q.y}, double{q.z});
        }
        for (const Vec3& n : normals) {
            const Vec3 q = TransformVector(m, n);
            std::fprintf(file, "vn %g %g %g\n", double{q.x}, double{q.y}, double{q.z});
        }
        for (const Triangle& t : data.triangles) {
            const std::size_t a = base + t.a, b = base + t.b, c = base + t.c;
            std::fprintf(file, "f %zu//%zu %zu//%zu %zu//%zu\n", a, a, b, b, c, c);
        }
        base += data.positions.size();
    }
    return std::fclose(file) == 0;
}

std::string SampleDir() {
    const char* env = std::getenv("TORSANEL_SAMPLE_DIR");
    return env && *env ? env : TORSANEL_DEFAULT_SAMPLE_DIR;
}

std::string BigDir() {
    const char* env = std::getenv("TORSANEL_BIG_DIR");
    return env && *env ? env : "";
}

// One viewer start-up and one run of each anchor on the same model per iteration, so that the
// machine's drift falls on all alike. The reported time is the viewer's.
void StartupVsAnchors(benchmark::State& state, const std::string& modelDir, bool withF3d) {
    if (modelDir.empty()) {
        state.SkipWithError("TORSANEL_BIG_DIR is not set: name the converted BodyParts3D model folder");
        return;
    }
    if (!fs::exists(torsanel::ModelFolder(modelDir).ModelPath())) {
        state.SkipWithError(("no Torsanel.TND in " + modelDir).c_str());
        return;
    }
    const std::string shot = (g_scratch / "viewer.png").string();
    const std::string picture = (g_scratch / "render.png").string();
    const fs::path obj = g_scratch / (fs::path(modelDir).filename().string() + "-anchor.obj");
    const bool f3d = withF3d && !g_f3d.empty();
    if (f3d && !fs::exists(obj) && !WriteAnchorObj(modelDir, obj)) {
        state.SkipWithError("cannot write the OBJ file for f3d");
        return;
    }
    double viewerMs = 0, viewerMiB = 0, renderMs = 0, renderMiB = 0, f3dMs = 0, f3dMiB = 0;
    for (auto _ : state) {
        const ChildRun viewer =
            RunChild({TORSANEL_VIEWER, "--no-settings", "--data-dir", modelDir, "--screenshot", shot});
        const ChildRun render = RunChild({TORSANEL_MODEL_TOOL, "render", modelDir, picture});
        ChildRun other;
        if (f3d)
            other = RunChild({g_f3d, "--output=" + (g_scratch / "f3d.png").string(), obj.string()});
        if (!viewer.ok || !render.ok || (f3d && !other.ok)) {
            state.SkipWithError("a child failed: see its error output above");
            return;
        }
        state.SetIterationTime(viewer.ms / 1000.0);
        viewerMs += viewer.ms;
        viewerMiB += viewer.peakMiB;
        renderMs += render.ms;
        renderMiB += render.peakMiB;
        f3dMs += other.ms;
        f3dMiB += other.peakMiB;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["viewer_ms"] = viewerMs / n;
    state.counters["viewer_MiB"] = viewerMiB / n;
    state.counters["render_ms"] = renderMs / n;
    state.counters["render_MiB"] = renderMiB / n;
    state.counters["time_vs_render"] = viewerMs / renderMs;
    state.counters["mem_vs_render"] = viewerMiB / renderMiB;
    if (f3d) {
        // The goal: at most a fifth of f3d's time, in at most half its memory.
        state.counters["f3d_ms"] = f3dMs / n;
        state.counters["f3d_MiB"] = f3dMiB / n;
        state.counters["time_vs_f3d"] = viewerMs / f3dMs;
        state.counters["mem_vs_f3d"] = viewerMiB / f3dMiB;
    }
}

void BM_StartupSample(benchmark::State& state) {
    StartupVsAnchors(state, SampleDir(), false);
}

void BM_StartupBodyParts3D(benchmark::State& state) {
    StartupVsAnchors(state, BigDir(), true);
}

// A start-up takes seconds: one per iteration, several repetitions, the median is the figure.
BENCHMARK(BM_StartupSample)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_StartupBodyParts3D)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (!std::getenv("DISPLAY")) {
        std::printf("No display: run the start-up benchmark under xvfb-run\n");
        return 0;
    }
    if (BigDir().empty())
        std::printf("TORSANEL_BIG_DIR is not set: the BodyParts3D case skips\n");
    g_f3d = FindF3d();
    if (g_f3d.empty())
        std::printf("f3d is not installed (Debian package f3d): the f3d anchor is skipped\n");
    g_scratch = fs::temp_directory_path() / ("torsanel-bench-startup-" + std::to_string(::getpid()));
    fs::create_directories(g_scratch);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    fs::remove_all(g_scratch, ignored);
    return 0;
}
