// A 3D frame of a model cut by a plane, with its cut structures capped, against the frame of the
// whole model from the same camera, alternately in one run (the goal: at most 1.5x). The cuts are those
// the section view makes through the model's centre, seen from the side they remove, so that the caps
// face the camera: coronal from the front (radiological), sagittal from the left. Moving frames (the
// simplified meshes at a tolerance) are compared likewise, and so are picks. Models come from folders named
// by environment variables:
//   TORSANEL_SAMPLE_DIR  a folder with Torsanel.TND (default: the sample body in the build's bin/ folder)
//   TORSANEL_BIG_DIR     another model folder, e.g. the converted BodyParts3D model
// Run under xvfb-run.
#include "BenchModelFolder.h"
#include "GLBench.h"
#include "scene/ISceneNode.h"
#include "scene/ModelReader.h"
#include "scene/RenderContext.h"
#include "selection/ModelFolder.h"
#include "view3d/core/ClosedSurface.h"
#include "view3d/core/DetailLevels.h"
#include "view3d/core/OrbitCamera.h"
#include "view3d/gl/BodyCut.h"
#include "view3d/gl/DrawPacer.h"
#include "view3d/gl/MeshCompiler.h"
#include "view3d/gl/OpenGLMeshShapeDLSceneNode.h"
#include "view3d/gl/OpenGLRenderer.h"
#include "view3d/offscreen/OffscreenGLContext.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <iterator>
#include <map>
#include <memory>

namespace torsanel {
namespace {

const QSize kFrameSize(1024, 768);

struct Model {
    std::unique_ptr<ISceneNode> root;
    BoundingBox bounds;
    std::size_t closedMeshes = 0;
    std::size_t meshes = 0;
};

// The model of the folder variable names, with every mesh's detail levels made and recorded.
Model* Load(const char* variable) {
    static std::map<std::string, Model*> loaded;
    const char* dir = BenchModelFolder(variable);
    if (!dir)
        return nullptr;
    Model*& slot = loaded[variable];
    if (slot)
        return slot;
    g_gl->MakeCurrent();
    ModelReadResult model = ModelFolder(dir).ReadModel();
    if (!model) {
        std::fprintf(stderr, "%s\n", model.error.c_str());
        std::exit(1);
    }
    slot = new Model;
    std::vector<Vec3> normals;
    for (OpenGLMeshShapeDLSceneNode* mesh : AllMeshes(*model.root)) {
        mesh->ComputeVertexNormals(normals);
        mesh->SetDetailLevels(BuildDetailLevels(mesh->Data(), normals));
        mesh->CompileDetailLevels();
        ++slot->meshes;
        slot->closedMeshes += mesh->IsClosed() ? 1 : 0;
    }
    RenderContext query(Identity(), ModeDraw);
    slot->bounds = model.root->GetBounds(query);
    slot->root = std::move(model.root);
    return slot;
}

enum Cut { Coronal = 0, Sagittal = 1 };

// Frames with and without the cut, alternately, at the tolerance of the second argument (pixels; 0
// for the still frame's full detail).
void CutOverWhole(benchmark::State& state, const char* variable) {
    Model* m = Load(variable);
    if (!m) {
        state.SkipWithError("model folder not set");
        return;
    }
    OrbitCamera camera;
    camera.ResetView(m->bounds);
    const Vec3 centre = (m->bounds.min + m->bounds.max) * 0.5f;
    CutPlane cut;
    cut.point = centre;
    if (state.range(0) == Coronal) {
        camera.ViewFront();
        cut.normal = {0.0f, -1.0f, 0.0f};
    } else {
        camera.ViewLeft();
        cut.normal = {1.0f, 0.0f, 0.0f};
    }
    const Matrix34 view = camera.ViewMatrix();
    const float tolerance = static_cast<float>(state.range(1));

    const auto frame = [&](bool cutting) {
        g_renderer->SetCut(cutting ? std::optional<CutPlane>(cut) : std::nullopt);
        g_renderer->SetDetailTolerance(tolerance);
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(g_gl->Render(*g_renderer, *m->root, view, kFrameSize));
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        g_renderer->SetDetailTolerance(0.0f);
        g_renderer->SetCut(std::nullopt);
        return seconds;
    };
    frame(true);
    double cutSeconds = 0, wholeSeconds = 0;
    for (auto _ : state) {
        wholeSeconds += frame(false);
        const std::size_t wholeTriangles = DrawPacer::FrameTriangles();
        cutSeconds += frame(true);
        state.counters["whole_triangles"] = static_cast<double>(wholeTriangles);
        state.counters["cut_triangles"] = static_cast<double>(DrawPacer::FrameTriangles());
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["cut_ms"] = 1000.0 * cutSeconds / n;
    state.counters["whole_ms"] = 1000.0 * wholeSeconds / n;
    state.counters["cut_over_whole"] = cutSeconds / wholeSeconds;
    state.counters["closed_meshes"] = static_cast<double>(m->closedMeshes);
    state.counters["meshes"] = static_cast<double>(m->meshes);
}

// Picks at a few spots of the cut body (a hover's work), many on caps, against picks of the whole body
// at the same spots, alternately.
void CutPickOverWholePick(benchmark::State& state, const char* variable) {
    Model* m = Load(variable);
    if (!m) {
        state.SkipWithError("model folder not set");
        return;
    }
    OrbitCamera camera;
    camera.ResetView(m->bounds);
    const CutPlane cut{(m->bounds.min + m->bounds.max) * 0.5f, {0.0f, -1.0f, 0.0f}};
    const Matrix34 view = camera.ViewMatrix();
    // The chest, the head, the belly to one side, the thigh, and beside the body.
    constexpr double kSpots[][2] = {{0.5, 0.45}, {0.5, 0.15}, {0.45, 0.55}, {0.47, 0.75}, {0.1, 0.5}};
    const auto picks = [&](bool cutting) {
        g_renderer->SetCut(cutting ? std::optional<CutPlane>(cut) : std::nullopt);
        const auto t0 = std::chrono::steady_clock::now();
        for (const auto& spot : kSpots) {
            benchmark::DoNotOptimize(g_gl->Pick(*g_renderer, *m->root, view, kFrameSize,
                                                static_cast<int>(spot[0] * kFrameSize.width()),
                                                static_cast<int>(spot[1] * kFrameSize.height())));
        }
        g_renderer->SetCut(std::nullopt);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    };
    double cutSeconds = 0, wholeSeconds = 0;
    for (auto _ : state) {
        wholeSeconds += picks(false);
        cutSeconds += picks(true);
    }
    const double n = static_cast<double>(state.iterations()) * static_cast<double>(std::size(kSpots));
    state.counters["cut_pick_ms"] = 1000.0 * cutSeconds / n;
    state.counters["whole_pick_ms"] = 1000.0 * wholeSeconds / n;
    state.counters["cut_over_whole"] = cutSeconds / wholeSeconds;
}

// What deciding whether each mesh is closed costs against preparing the meshes for their buffers (done
// while the model loads, on the preparing thread), over every mesh of the model. The closedness is
// worked out when the first cut asks for it, no longer while the model loads: this is what that saves.
void ClosednessInPreparation(benchmark::State& state, const char* variable) {
    Model* m = Load(variable);
    if (!m) {
        state.SkipWithError("model folder not set");
        return;
    }
    const std::vector<OpenGLMeshShapeDLSceneNode*> meshes = AllMeshes(*m->root);
    double closedSeconds = 0, prepareSeconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        for (const OpenGLMeshShapeDLSceneNode* mesh : meshes)
            benchmark::DoNotOptimize(IsClosedSurface(mesh->Data()));
        const auto t1 = std::chrono::steady_clock::now();
        for (const OpenGLMeshShapeDLSceneNode* mesh : meshes)
            benchmark::DoNotOptimize(mesh->Prepare());
        const auto t2 = std::chrono::steady_clock::now();
        closedSeconds += std::chrono::duration<double>(t1 - t0).count();
        prepareSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["closed_ms"] = 1000.0 * closedSeconds / n;
    state.counters["prepare_ms"] = 1000.0 * prepareSeconds / n;
    state.counters["closed_over_prepare"] = closedSeconds / prepareSeconds;
}

void Cases(benchmark::internal::Benchmark* b) {
    b->ArgNames({"cut", "tolerance_px"});
    for (int cut : {Coronal, Sagittal}) {
        for (int tolerance : {0, 4})
            b->Args({cut, tolerance});
    }
    b->Unit(benchmark::kMillisecond)->MinTime(2.0);
}

BENCHMARK_CAPTURE(CutOverWhole, sample, "TORSANEL_SAMPLE_DIR")->Apply(Cases);
BENCHMARK_CAPTURE(CutOverWhole, big, "TORSANEL_BIG_DIR")->Apply(Cases);
BENCHMARK_CAPTURE(CutPickOverWholePick, sample, "TORSANEL_SAMPLE_DIR")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CutPickOverWholePick, big, "TORSANEL_BIG_DIR")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ClosednessInPreparation, big, "TORSANEL_BIG_DIR")->Unit(benchmark::kMillisecond);

} // namespace
} // namespace torsanel

int main(int argc, char** argv) {
    return torsanel::RunGLBenchmarks(argc, argv);
}
