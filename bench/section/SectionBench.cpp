// Cutting the whole model by a transverse plane through the chest, against one pass that reads every
// position of every mesh once (goal: the rebuild costs at most 3x that pass); and painting the cut
// into a 1024 x 768 picture (goal: one 60 Hz frame, 16 ms).
//   TORSANEL_BIG_DIR  a model folder, e.g. the converted BodyParts3D model; skipped without it
#include "scene/ISceneNode.h"
#include "scene/MeshShapeSceneNode.h"
#include "scene/ModelReader.h"
#include "scene/RenderContext.h"
#include "scene/SceneNodeTypeRegistry.h"
#include "scene/SceneWalk.h"
#include "scene/math/SectionPlane.h"
#include "section/MeshSectionNode.h"
#include "section/SectionSet.h"
#include "section/qt/WinDrawTarget.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace torsanel {
namespace {

struct Model {
    ModelReadResult model;
    std::vector<const MeshShapeSceneNode*> meshes;
    SectionPlane plane;
    std::size_t triangles = 0;
};

// Read with the plain node types: the cut needs no OpenGL objects.
Model* Load() {
    static Model* loaded = []() -> Model* {
        const char* dir = std::getenv("TORSANEL_BIG_DIR");
        if (!dir)
            return nullptr;
        RegisterBaseSceneNodeTypes();
        RegisterPlainMeshSceneNodeType();
        auto* m = new Model;
        m->model = ReadModelFile(std::string(dir) + "/Torsanel.TND");
        if (!m->model) {
            std::fprintf(stderr, "%s\n", m->model.error.c_str());
            std::exit(1);
        }
        for (ISceneNode* node : AllNodes(*m->model.root)) {
            if (const auto* mesh = dynamic_cast<const MeshShapeSceneNode*>(node)) {
                m->meshes.push_back(mesh);
                m->triangles += mesh->Data().triangles.size();
            }
        }
        RenderContext context(Identity(), ModeDraw);
        const BoundingBox box = m->model.root->GetBounds(context);
        // The body stands along z; three quarters of its height is about the level of the heart.
        m->plane.origin = {(box.min.x + box.max.x) * 0.5f, (box.min.y + box.max.y) * 0.5f,
                           box.min.z + (box.max.z - box.min.z) * 0.75f};
        return m;
    }();
    return loaded;
}

// The anchor: every position of every mesh read once.
float ReadEveryPosition(const Model& m) {
    float sum = 0.0f;
    for (const MeshShapeSceneNode* mesh : m.meshes) {
        for (const Vec3& p : mesh->Data().positions)
            sum += p.x + p.y + p.z;
    }
    return sum;
}

void BM_ReadEveryPosition(benchmark::State& state) {
    Model* m = Load();
    if (!m) {
        state.SkipWithError("TORSANEL_BIG_DIR not set");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadEveryPosition(*m));
    state.counters["triangles"] = static_cast<double>(m->triangles);
}
BENCHMARK(BM_ReadEveryPosition)->Unit(benchmark::kMillisecond);

void BM_Rebuild(benchmark::State& state) {
    Model* m = Load();
    if (!m) {
        state.SkipWithError("TORSANEL_BIG_DIR not set");
        return;
    }
    SectionSet set;
    for (auto _ : state) {
        set.Rebuild(m->model.root.get(), m->plane);
        benchmark::DoNotOptimize(set.Nodes().data());
    }
    state.counters["structures_cut"] = static_cast<double>(set.Nodes().size());
}
BENCHMARK(BM_Rebuild)->Unit(benchmark::kMillisecond);

// Rebuild and anchor alternately, so both see the same machine; the ratio is the figure.
void BM_RebuildOverReadEveryPosition(benchmark::State& state) {
    Model* m = Load();
    if (!m) {
        state.SkipWithError("TORSANEL_BIG_DIR not set");
        return;
    }
    SectionSet set;
    double rebuild = 0, anchor = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        set.Rebuild(m->model.root.get(), m->plane);
        benchmark::DoNotOptimize(set.Nodes().data());
        const auto t1 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(ReadEveryPosition(*m));
        const auto t2 = std::chrono::steady_clock::now();
        rebuild += std::chrono::duration<double>(t1 - t0).count();
        anchor += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["ratio"] = rebuild / anchor;
    state.counters["rebuild_ms"] = rebuild * 1000.0 / static_cast<double>(state.iterations());
    state.counters["anchor_ms"] = anchor * 1000.0 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RebuildOverReadEveryPosition)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// One paint of the section window: clear to white, then every visible structure's lines.
void BM_PaintCut1024x768(benchmark::State& state) {
    Model* m = Load();
    if (!m) {
        state.SkipWithError("TORSANEL_BIG_DIR not set");
        return;
    }
    SectionSet set;
    set.Rebuild(m->model.root.get(), m->plane);
    QImage image(1024, 768, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        WinDrawTarget target(painter, image.width(), image.height());
        target.Clear();
        target.SetScale(1.0f);
        set.DrawAll(target, m->plane);
        target.Present();
    }
    std::size_t lines = 0;
    for (const auto& node : set.Nodes())
        lines += static_cast<const MeshSectionNode&>(*node).Segments().size() / 2;
    state.counters["lines"] = static_cast<double>(lines);
    if (const char* out = std::getenv("TORSANEL_BENCH_PICTURE"))
        image.save(out);
}
BENCHMARK(BM_PaintCut1024x768)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace torsanel

int main(int argc, char** argv) {
    // QPainter on a QImage needs a GUI application but no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
