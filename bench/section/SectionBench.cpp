// Cutting the whole model by a transverse plane through the chest, against one pass that reads every
// position of every mesh once (goal: the rebuild costs at most 3x that pass); painting the cut into a
// 1024 x 768 picture, filled and outlined (goals: one 60 Hz frame, 16 ms, and at most 4x the paint of
// the outlines alone, in the same run); and one Page Down step of the section view, its cut and its
// paint (goal: 30 ms).
//   TORSANEL_BIG_DIR  a model folder, e.g. the converted BodyParts3D model; skipped without it
#include "panes/section/SectionWindow.h"
#include "panes/section/WinDrawTarget.h"
#include "scene/ISceneNode.h"
#include "scene/MeshShapeSceneNode.h"
#include "scene/ModelReader.h"
#include "scene/RenderContext.h"
#include "scene/SceneNodeTypeRegistry.h"
#include "scene/SceneWalk.h"
#include "scene/math/SectionPlane.h"
#include "section/MeshSectionNode.h"
#include "section/SectionSet.h"
#include "selection/ModelFolder.h"
#include "support/RecordingApplicationFunctions.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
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
    // The coronal cut through the body's middle, and the zoom that shows all of it in 1024 x 768.
    SectionPlane coronal;
    float coronalZoom = 1.0f;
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
        m->model = ModelFolder(dir).ReadModel();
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
        m->coronal = {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}, (box.min + box.max) * 0.5f};
        m->coronalZoom = 740.0f / (box.max.z - box.min.z);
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

// The outlines alone, as the view drew them before it filled: every visible structure's lines.
void PaintOutlines(const SectionSet& set, const SectionPlane& plane, float zoom, QImage& image) {
    QPainter painter(&image);
    WinDrawTarget target(painter, image.width(), image.height());
    target.Clear();
    target.SetScale(zoom);
    for (const auto& node : set.Nodes()) {
        if (node->IsVisible())
            node->DrawSection(target, plane);
    }
}

// The view's paint: fills, then outlines.
void PaintFilled(const SectionSet& set, const SectionPlane& plane, float zoom, QImage& image) {
    QPainter painter(&image);
    WinDrawTarget target(painter, image.width(), image.height());
    target.Clear();
    target.SetScale(zoom);
    set.DrawAll(target, plane);
}

// Filled against outlines only, alternately, so both see the same machine; the ratio is the figure.
// Argument 0: the transverse cut through the chest at zoom 1; 1: the coronal cut through the body's
// middle, all of the body in the picture.
void BM_PaintFilledOverOutlines1024x768(benchmark::State& state) {
    Model* m = Load();
    if (!m) {
        state.SkipWithError("TORSANEL_BIG_DIR not set");
        return;
    }
    const bool coronal = state.range(0) == 1;
    const SectionPlane& plane = coronal ? m->coronal : m->plane;
    const float zoom = coronal ? m->coronalZoom : 1.0f;
    SectionSet set;
    set.Rebuild(m->model.root.get(), plane);
    QImage image(1024, 768, QImage::Format_RGB32);
    double filled = 0, outlines = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        PaintFilled(set, plane, zoom, image);
        const auto t1 = std::chrono::steady_clock::now();
        PaintOutlines(set, plane, zoom, image);
        const auto t2 = std::chrono::steady_clock::now();
        filled += std::chrono::duration<double>(t1 - t0).count();
        outlines += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["ratio"] = filled / outlines;
    state.counters["filled_ms"] = filled * 1000.0 / static_cast<double>(state.iterations());
    state.counters["outlines_ms"] = outlines * 1000.0 / static_cast<double>(state.iterations());
    state.counters["structures_cut"] = static_cast<double>(set.Nodes().size());
    if (const char* out = std::getenv("TORSANEL_BENCH_PICTURE")) {
        PaintFilled(set, plane, zoom, image);
        image.save(QString::fromLocal8Bit(out).replace(".png", coronal ? "-coronal.png" : "-transverse.png"));
    }
}
BENCHMARK(BM_PaintFilledOverOutlines1024x768)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// One key press in the section view, as a person makes it: Page Down, then the one cut and the one
// paint it causes (Page Up on every other step, so the plane stays at the chest). No 3D frame.
void BM_PageDownStep1024x768(benchmark::State& state) {
    Model* m = Load();
    if (!m) {
        state.SkipWithError("TORSANEL_BIG_DIR not set");
        return;
    }
    test::RecordingApplicationFunctions app;
    SectionWindow window(app);
    window.resize(1024, 768);
    window.Create(m->model.root.get());
    window.show();
    for (int i = 0; i < 10 && !window.testAttribute(Qt::WA_Mapped); ++i)
        QApplication::processEvents();
    window.StepPlane(m->plane.origin.z - window.State().plane.origin.z);
    window.repaint();
    if (!window.SectionsValid()) {
        state.SkipWithError("the section view did not paint");
        return;
    }
    bool down = true;
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, down ? Qt::Key_PageDown : Qt::Key_PageUp, Qt::NoModifier);
        QApplication::sendEvent(&window, &press);
        window.repaint();
        down = !down;
    }
    state.counters["structures_cut"] = static_cast<double>(window.Sections().Nodes().size());
}
BENCHMARK(BM_PageDownStep1024x768)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
} // namespace torsanel

int main(int argc, char** argv) {
    // QPainter and a plain widget need a GUI application but no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
