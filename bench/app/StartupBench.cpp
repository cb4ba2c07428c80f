// Start-up of the viewer: from process start until its first frame is on screen, with the peak memory
// of the process. The viewer runs as a child with --screenshot, which exits right after the first frame
// was swapped and the window grabbed; the wall time from the spawn to the child's end and its peak
// resident size (wait4's ru_maxrss) are what a user waits for and pays. The time includes a little
// more than the start-up: the grab draws the 3D view once more and the picture is written and the
// program shuts down (about a quarter of a second on BodyParts3D).
//
// Anchor, in the same iteration: `torsanel-model render MODELDIR OUT.png`, our own tool drawing the same
// body into a picture (it reads the model, compiles it and renders one frame offscreen). The general
// mesh viewer that opened BodyParts3D in 5.9 s and about 600 MiB elsewhere cannot run here; the big
// model's figures are also given against those numbers as plain counters.
//
// Models:
//   TORSANEL_SAMPLE_DIR  the sample body's folder (default: the build's bin/ folder)
//   TORSANEL_BIG_DIR     the converted BodyParts3D model; without it that case skips
// Run under xvfb-run: both children need a display.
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

// The figures the issue gives for a general mesh viewer opening BodyParts3D.
constexpr double kIssueAnchorMs = 5900.0;
constexpr double kIssueAnchorMiB = 600.0;

fs::path g_scratch;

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

std::string SampleDir() {
    const char* env = std::getenv("TORSANEL_SAMPLE_DIR");
    return env && *env ? env : TORSANEL_DEFAULT_SAMPLE_DIR;
}

std::string BigDir() {
    const char* env = std::getenv("TORSANEL_BIG_DIR");
    return env && *env ? env : "";
}

// One viewer start-up and one anchor render of the same model per iteration, so that the machine's
// drift falls on both alike. The reported time is the viewer's.
void StartupVsRender(benchmark::State& state, const std::string& modelDir, bool issueFigures) {
    if (modelDir.empty()) {
        state.SkipWithError("TORSANEL_BIG_DIR is not set: name the converted BodyParts3D model folder");
        return;
    }
    if (!fs::exists(fs::path(modelDir) / "Torsanel.TND")) {
        state.SkipWithError(("no Torsanel.TND in " + modelDir).c_str());
        return;
    }
    const std::string shot = (g_scratch / "viewer.png").string();
    const std::string picture = (g_scratch / "render.png").string();
    double viewerMs = 0, viewerMiB = 0, anchorMs = 0, anchorMiB = 0;
    for (auto _ : state) {
        const ChildRun viewer =
            RunChild({TORSANEL_VIEWER, "--no-settings", "--data-dir", modelDir, "--screenshot", shot});
        const ChildRun anchor = RunChild({TORSANEL_MODEL_TOOL, "render", modelDir, picture});
        if (!viewer.ok || !anchor.ok) {
            state.SkipWithError("a child failed: see its error output above");
            return;
        }
        state.SetIterationTime(viewer.ms / 1000.0);
        viewerMs += viewer.ms;
        viewerMiB += viewer.peakMiB;
        anchorMs += anchor.ms;
        anchorMiB += anchor.peakMiB;
    }
    const auto n = static_cast<double>(state.iterations());
    viewerMs /= n;
    viewerMiB /= n;
    anchorMs /= n;
    anchorMiB /= n;
    state.counters["viewer_ms"] = viewerMs;
    state.counters["viewer_MiB"] = viewerMiB;
    state.counters["render_ms"] = anchorMs;
    state.counters["render_MiB"] = anchorMiB;
    state.counters["time_ratio"] = viewerMs / anchorMs;
    state.counters["mem_ratio"] = viewerMiB / anchorMiB;
    if (issueFigures) {
        // The goal: at least 5 times faster than 5.9 s, in at most half of 600 MiB.
        state.counters["speedup_vs_5.9s"] = kIssueAnchorMs / viewerMs;
        state.counters["mem_vs_600MiB"] = viewerMiB / kIssueAnchorMiB;
    }
}

void BM_StartupSample(benchmark::State& state) {
    StartupVsRender(state, SampleDir(), false);
}

void BM_StartupBodyParts3D(benchmark::State& state) {
    StartupVsRender(state, BigDir(), true);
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
    g_scratch = fs::temp_directory_path() / ("torsanel-bench-startup-" + std::to_string(::getpid()));
    fs::create_directories(g_scratch);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    fs::remove_all(g_scratch, ignored);
    return 0;
}
