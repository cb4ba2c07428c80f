// The OpenGL side: preparing meshes (normals, welding, buffers) per million triangles,
// a frame and a pick pass of whole models, and frames drawn with the simplified meshes at a given
// tolerance against the full-detail frame (with how far the body's outline moves). Models come from
// folders named by environment variables:
//   TORSANEL_SAMPLE_DIR  a folder with Torsanel.TND (default: the sample body in the build's bin/ folder)
//   TORSANEL_BIG_DIR     another model folder, e.g. the converted BodyParts3D model
// Run under xvfb-run.
#include "BenchModelFolder.h"
#include "FourBodies.h"
#include "GLBench.h"
#include "Silhouette.h"
#include "scene/ISceneNode.h"
#include "scene/ModelReader.h"
#include "scene/RenderContext.h"
#include "scene/RootSceneNode.h"
#include "selection/ModelFolder.h"
#include "support/UnculledPickMesh.h"
#include "view3d/core/DetailLevels.h"
#include "view3d/core/OrbitCamera.h"
#include "view3d/gl/DrawPacer.h"
#include "view3d/gl/MeshCompiler.h"
#include "view3d/gl/OpenGLMeshShapeDLSceneNode.h"
#include "view3d/gl/OpenGLRenderer.h"
#include "view3d/offscreen/OffscreenGLContext.h"

#include <GL/gl.h>
#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <map>
#include <sys/resource.h>
#include <vector>

namespace torsanel {
namespace {

const QSize kFrameSize(1024, 768);

// A textured latitude-longitude sphere of rings x rings quads.
MeshData Sphere(int rings) {
    MeshData m;
    for (int i = 0; i <= rings; ++i) {
        for (int j = 0; j <= rings; ++j) {
            const float theta = 3.14159265f * static_cast<float>(i) / static_cast<float>(rings);
            const float phi = 6.2831853f * static_cast<float>(j) / static_cast<float>(rings);
            m.positions.push_back(
                {std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), std::cos(theta)});
            m.texCoords.push_back({static_cast<float>(j) / static_cast<float>(rings),
                                   static_cast<float>(i) / static_cast<float>(rings)});
        }
    }
    for (int i = 0; i < rings; ++i) {
        for (int j = 0; j < rings; ++j) {
            const auto a = static_cast<std::uint16_t>(i * (rings + 1) + j);
            const auto b = static_cast<std::uint16_t>(a + rings + 1);
            m.triangles.push_back({a, b, static_cast<std::uint16_t>(b + 1)});
            m.triangles.push_back({a, static_cast<std::uint16_t>(b + 1), static_cast<std::uint16_t>(a + 1)});
        }
    }
    m.texTriangles = m.triangles;
    return m;
}

void BM_PrepareMesh(benchmark::State& state) {
    g_gl->MakeCurrent();
    const MeshData mesh = Sphere(static_cast<int>(state.range(0)));
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        OpenGLMeshShapeDLSceneNode node(nullptr, mesh, {});
        benchmark::DoNotOptimize(node.Buffers());
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double triangles =
        static_cast<double>(mesh.triangles.size()) * static_cast<double>(state.iterations());
    state.counters["ms_per_million_triangles"] = 1000.0 * seconds / (triangles / 1e6);
}
BENCHMARK(BM_PrepareMesh)->Arg(50)->Arg(180)->Unit(benchmark::kMillisecond);

struct LoadedModel {
    ModelReadResult model;
    Matrix34 view;
    double loadSeconds = 0;
};

LoadedModel* Load(const char* variable) {
    static std::map<std::string, LoadedModel*> loaded;
    const char* dir = BenchModelFolder(variable);
    if (!dir)
        return nullptr;
    auto& slot = loaded[variable];
    if (!slot) {
        g_gl->MakeCurrent();
        slot = new LoadedModel;
        const auto t0 = std::chrono::steady_clock::now();
        slot->model = ModelFolder(dir).ReadModel();
        slot->loadSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (!slot->model) {
            std::fprintf(stderr, "%s\n", slot->model.error.c_str());
            std::exit(1);
        }
        OrbitCamera camera;
        RenderContext query(Identity(), ModeDraw);
        camera.ResetView(slot->model.root->GetBounds(query));
        slot->view = camera.ViewMatrix();
    }
    return slot;
}

// A frame drawn and finished (glFinish), as the window's paint would.
void Frame(benchmark::State& state, const char* variable) {
    LoadedModel* m = Load(variable);
    if (!m) {
        state.SkipWithError("model folder not set");
        return;
    }
    state.counters["load_ms"] = m->loadSeconds * 1000.0;
    for (auto _ : state)
        benchmark::DoNotOptimize(g_gl->Render(*g_renderer, *m->model.root, m->view, kFrameSize));
}

// A pick at the centre, where the model is.
void Pick(benchmark::State& state, const char* variable) {
    LoadedModel* m = Load(variable);
    if (!m) {
        state.SkipWithError("model folder not set");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(g_gl->Pick(*g_renderer, *m->model.root, m->view, kFrameSize,
                                            kFrameSize.width() / 2, kFrameSize.height() / 2));
    }
}

// Frame and pick alternately, so both see the same machine; the goal is a pick of at most a
// quarter of a frame.
void PickOverFrame(benchmark::State& state, const char* variable) {
    LoadedModel* m = Load(variable);
    if (!m) {
        state.SkipWithError("model folder not set");
        return;
    }
    double frame = 0, pick = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(g_gl->Render(*g_renderer, *m->model.root, m->view, kFrameSize));
        const auto t1 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(g_gl->Pick(*g_renderer, *m->model.root, m->view, kFrameSize,
                                            kFrameSize.width() / 2, kFrameSize.height() / 2));
        const auto t2 = std::chrono::steady_clock::now();
        frame += std::chrono::duration<double>(t1 - t0).count();
        pick += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["frame_ms"] = 1000.0 * frame / static_cast<double>(state.iterations());
    state.counters["pick_ms"] = 1000.0 * pick / static_cast<double>(state.iterations());
    state.counters["pick_over_frame"] = pick / frame;
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The pointer positions of a pick, as fractions of the frame: the chest, the head, the belly to
// one side, the thigh, and the background beside the body.
constexpr double kPickSpots[][2] = {{0.5, 0.45}, {0.5, 0.15}, {0.45, 0.55}, {0.47, 0.75}, {0.1, 0.5}};

// What a pick answers at each spot, with or without skipping the meshes that miss the pixel.
std::vector<std::uint32_t> PickAnswers(LoadedModel& m, bool cull) {
    test::UnculledPickMesh::cullPicks = cull;
    std::vector<std::uint32_t> names;
    for (const auto& spot : kPickSpots) {
        names.push_back(g_gl->Pick(*g_renderer, *m.model.root, m.view, kFrameSize,
                                   static_cast<int>(spot[0] * kFrameSize.width()),
                                   static_cast<int>(spot[1] * kFrameSize.height())));
    }
    test::UnculledPickMesh::cullPicks = true;
    return names;
}

// One frame, then one pick at each spot, of the same view: the goal is a pick of at most a tenth
// of a frame. Picks without culling are timed too, as the anchor of what culling saves, and the
// answers of both must agree.
void PickSpotsOverFrame(benchmark::State& state, const char* variable) {
    LoadedModel* m = Load(variable);
    if (!m) {
        state.SkipWithError("model folder not set");
        return;
    }
    const std::vector<std::uint32_t> culled = PickAnswers(*m, true);
    if (culled != PickAnswers(*m, false)) {
        state.SkipWithError("culled picks answer differently");
        return;
    }
    int hits = 0;
    for (std::uint32_t name : culled)
        hits += name != 0;
    double frame = 0, pick = 0, plainPick = 0, worstRatio = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(g_gl->Render(*g_renderer, *m->model.root, m->view, kFrameSize));
        const double frameSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        frame += frameSeconds;
        for (const auto& spot : kPickSpots) {
            const int x = static_cast<int>(spot[0] * kFrameSize.width());
            const int y = static_cast<int>(spot[1] * kFrameSize.height());
            const auto t1 = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(g_gl->Pick(*g_renderer, *m->model.root, m->view, kFrameSize, x, y));
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - t1).count();
            pick += seconds;
            worstRatio = std::max(worstRatio, seconds / frameSeconds);
            test::UnculledPickMesh::cullPicks = false;
            const auto t2 = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(g_gl->Pick(*g_renderer, *m->model.root, m->view, kFrameSize, x, y));
            plainPick += std::chrono::duration<double>(std::chrono::steady_clock::now() - t2).count();
            test::UnculledPickMesh::cullPicks = true;
        }
    }
    const double iterations = static_cast<double>(state.iterations());
    const double picks = iterations * static_cast<double>(std::size(kPickSpots));
    state.counters["frame_ms"] = 1000.0 * frame / iterations;
    state.counters["pick_ms"] = 1000.0 * pick / picks;
    state.counters["pick_over_frame"] = (pick / picks) / (frame / iterations);
    state.counters["worst_pick_over_frame"] = worstRatio;
    state.counters["unculled_pick_over_frame"] = (plainPick / picks) / (frame / iterations);
    state.counters["spots_on_structures"] = hits;
}

// Frames while a rotate drag turns the camera a few pixels each step, as the view paints them.
void RotateDragFrame(benchmark::State& state, const char* variable) {
    LoadedModel* m = Load(variable);
    if (!m) {
        state.SkipWithError("model folder not set");
        return;
    }
    OrbitCamera camera;
    RenderContext query(Identity(), ModeDraw);
    camera.ResetView(m->model.root->GetBounds(query));
    camera.StartDrag(OrbitCamera::DragRotate, 512, 384, true);
    int step = 0;
    double seconds = 0;
    for (auto _ : state) {
        ++step;
        const auto t0 = std::chrono::steady_clock::now();
        camera.DragTo(512 + 7 * (step % 100), 384 + 3 * (step % 40));
        benchmark::DoNotOptimize(g_gl->Render(*g_renderer, *m->model.root, camera.ViewMatrix(), kFrameSize));
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["frame_ms"] = 1000.0 * seconds / static_cast<double>(state.iterations());
}

// A model with every mesh's detail levels made (on this thread) and recorded, once per variable.
struct DetailedModel {
    std::unique_ptr<ISceneNode> root;
    Matrix34 view;
    double detailSeconds = 0;
    std::size_t triangles = 0;
};

DetailedModel* LoadDetailed(const char* variable, bool four) {
    static std::map<std::string, DetailedModel*> loaded;
    const char* dir = BenchModelFolder(variable);
    if (!dir)
        return nullptr;
    auto& slot = loaded[std::string(variable) + (four ? " x4" : "")];
    if (slot)
        return slot;
    g_gl->MakeCurrent();
    std::unique_ptr<ISceneNode> root = ReadBenchModel(dir, four);
    slot = new DetailedModel;
    const auto t0 = std::chrono::steady_clock::now();
    std::vector<Vec3> normals;
    for (OpenGLMeshShapeDLSceneNode* mesh : AllMeshes(*root)) {
        mesh->ComputeVertexNormals(normals);
        mesh->SetDetailLevels(BuildDetailLevels(mesh->Data(), normals));
        mesh->CompileDetailLevels();
        slot->triangles += mesh->TriangleCount();
    }
    slot->detailSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    OrbitCamera camera;
    RenderContext query(Identity(), ModeDraw);
    camera.ResetView(root->GetBounds(query));
    slot->view = camera.ViewMatrix();
    slot->root = std::move(root);
    return slot;
}

// A frame at the tolerance of the argument (pixels) and a full-detail frame of the same view,
// alternately; the outline of the whole body in both is compared at 1024 x 768.
void DetailFrame(benchmark::State& state, const char* variable, bool four) {
    DetailedModel* m = LoadDetailed(variable, four);
    if (!m) {
        state.SkipWithError("model folder not set");
        return;
    }
    const float tolerance = static_cast<float>(state.range(0));
    RootSceneNode empty;
    const QImage background = g_gl->Render(*g_renderer, empty, m->view, kFrameSize);
    const QImage still = g_gl->Render(*g_renderer, *m->root, m->view, kFrameSize);
    g_renderer->SetDetailTolerance(tolerance);
    const QImage simplified = g_gl->Render(*g_renderer, *m->root, m->view, kFrameSize);
    const std::size_t drawn = DrawPacer::FrameTriangles();
    g_renderer->SetDetailTolerance(0);

    double simplifiedSeconds = 0, stillSeconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        g_renderer->SetDetailTolerance(tolerance);
        benchmark::DoNotOptimize(g_gl->Render(*g_renderer, *m->root, m->view, kFrameSize));
        g_renderer->SetDetailTolerance(0);
        const auto t1 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(g_gl->Render(*g_renderer, *m->root, m->view, kFrameSize));
        const auto t2 = std::chrono::steady_clock::now();
        simplifiedSeconds += std::chrono::duration<double>(t1 - t0).count();
        stillSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["frame_ms"] = 1000.0 * simplifiedSeconds / n;
    state.counters["full_ms"] = 1000.0 * stillSeconds / n;
    state.counters["over_full"] = simplifiedSeconds / stillSeconds;
    state.counters["triangles"] = static_cast<double>(drawn);
    state.counters["full_triangles"] = static_cast<double>(m->triangles);
    state.counters["outline_px"] = SilhouetteDistance(simplified, still, background);
    state.counters["levels_made_s"] = m->detailSeconds;
}

BENCHMARK_CAPTURE(DetailFrame, big, "TORSANEL_BIG_DIR", false)
    ->ArgName("tolerance_px")
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Arg(16)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(DetailFrame, big_x4, "TORSANEL_BIG_DIR", true)
    ->ArgName("tolerance_px")
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Arg(16)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

BENCHMARK_CAPTURE(PickSpotsOverFrame, sample, "TORSANEL_SAMPLE_DIR")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK_CAPTURE(PickSpotsOverFrame, big, "TORSANEL_BIG_DIR")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(RotateDragFrame, sample, "TORSANEL_SAMPLE_DIR")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RotateDragFrame, big, "TORSANEL_BIG_DIR")->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(Frame, sample, "TORSANEL_SAMPLE_DIR")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Pick, sample, "TORSANEL_SAMPLE_DIR")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PickOverFrame, sample, "TORSANEL_SAMPLE_DIR")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(Frame, big, "TORSANEL_BIG_DIR")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Pick, big, "TORSANEL_BIG_DIR")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PickOverFrame, big, "TORSANEL_BIG_DIR")->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
} // namespace torsanel

int main(int argc, char** argv) {
    // Picks are also timed without skipping the meshes that miss the pixel.
    return torsanel::RunGLBenchmarks(argc, argv, &torsanel::test::RegisterUnculledPickMeshes);
}
