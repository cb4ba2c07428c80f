// See-through structures and pictures. A frame with a quarter of a model's structures see-through
// against the same frame with them solid, timed alternately; a picture four times the view's size
// (4096 x 3072 from 1024 x 768, drawn in sixteen tiles of the view's size) against one frame of the
// view, with how far the large picture, scaled down, stays from the picture of the view's size where
// no edge falls. Models come from folders named by environment variables:
//   TORSANEL_SAMPLE_DIR  a folder with Torsanel.TND (default: the sample body in the build's bin/ folder)
//   TORSANEL_BIG_DIR     another model folder, e.g. the converted BodyParts3D model
// Run under xvfb-run.
#include "BenchModelFolder.h"
#include "GLBench.h"
#include "scene/ISceneNode.h"
#include "scene/ModelReader.h"
#include "scene/RenderContext.h"
#include "scene/RenderSceneNode.h"
#include "scene/SceneWalk.h"
#include "selection/ModelFolder.h"
#include "view3d/core/OrbitCamera.h"
#include "view3d/gl/OpenGLMeshShapeDLSceneNode.h"
#include "view3d/gl/OpenGLRenderer.h"
#include "view3d/offscreen/OffscreenGLContext.h"
#include "view3d/offscreen/PictureRenderer.h"

#include <QGuiApplication>
#include <QImage>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace torsanel {
namespace {

const QSize kViewSize(1024, 768);

struct LoadedModel {
    ModelReadResult model;
    Matrix34 view;
    std::vector<RenderSceneNode*> nodes;
};

LoadedModel* Load(const char* variable) {
    static std::map<std::string, LoadedModel*> loaded;
    const char* dir = BenchModelFolder(variable);
    if (!dir)
        return nullptr;
    LoadedModel*& slot = loaded[variable];
    if (!slot) {
        g_gl->MakeCurrent();
        slot = new LoadedModel;
        slot->model = ModelFolder(dir).ReadModel();
        if (!slot->model) {
            std::fprintf(stderr, "%s\n", slot->model.error.c_str());
            std::exit(1);
        }
        OrbitCamera camera;
        RenderContext query(Identity(), ModeDraw);
        camera.ResetView(slot->model.root->GetBounds(query));
        slot->view = camera.ViewMatrix();
        for (ISceneNode* node : AllNodes(*slot->model.root)) {
            if (auto* render = dynamic_cast<RenderSceneNode*>(node))
                slot->nodes.push_back(render);
        }
    }
    return slot;
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Every fourth structure see-through against the same frame with them solid; the goal is at most
// 1.3 times.
void SeeThroughOverSolid(benchmark::State& state, const char* variable) {
    LoadedModel* m = Load(variable);
    if (!m) {
        state.SkipWithError("model folder not set");
        return;
    }
    std::vector<RenderSceneNode*> quarter;
    std::size_t triangles = 0, quarterTriangles = 0;
    for (std::size_t i = 0; i < m->nodes.size(); ++i) {
        const auto* mesh = dynamic_cast<const OpenGLMeshShapeDLSceneNode*>(m->nodes[i]->GetShape());
        const std::size_t count = mesh ? mesh->TriangleCount() : 0;
        triangles += count;
        if (i % 4 == 0) {
            quarter.push_back(m->nodes[i]);
            quarterTriangles += count;
        }
    }
    const auto setQuarter = [&](bool on) {
        for (RenderSceneNode* node : quarter)
            node->seeThrough = on;
    };
    double solid = 0, faded = 0;
    for (auto _ : state) {
        setQuarter(false);
        auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(g_gl->Render(*g_renderer, *m->model.root, m->view, kViewSize));
        solid += Seconds(t0);
        setQuarter(true);
        t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(g_gl->Render(*g_renderer, *m->model.root, m->view, kViewSize));
        faded += Seconds(t0);
    }
    setQuarter(false);
    const auto n = static_cast<double>(state.iterations());
    state.counters["solid_ms"] = 1000.0 * solid / n;
    state.counters["see_through_ms"] = 1000.0 * faded / n;
    state.counters["see_through_over_solid"] = faded / solid;
    state.counters["structures"] = static_cast<double>(quarter.size());
    state.counters["triangle_share"] =
        triangles ? static_cast<double>(quarterTriangles) / static_cast<double>(triangles) : 0.0;
}

// The share of pixels of small (where it is flat around them) whose mean over their 4 x 4 block of
// large differs by more than three levels, and the largest such difference.
void CompareScaledDown(const QImage& small, const QImage& large, double& offShare, int& worst) {
    int compared = 0, off = 0;
    worst = 0;
    const auto difference = [](QRgb a, QRgb b) {
        return std::max(
            {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
    };
    for (int y = 1; y < small.height() - 1; ++y) {
        for (int x = 1; x < small.width() - 1; ++x) {
            bool flat = true;
            for (int dy = -1; dy <= 1 && flat; ++dy) {
                for (int dx = -1; dx <= 1 && flat; ++dx)
                    flat = difference(small.pixel(x, y), small.pixel(x + dx, y + dy)) <= 3;
            }
            if (!flat)
                continue;
            int sum[3] = {0, 0, 0};
            for (int by = 0; by < 4; ++by) {
                for (int bx = 0; bx < 4; ++bx) {
                    const QRgb p = large.pixel(4 * x + bx, 4 * y + by);
                    sum[0] += qRed(p);
                    sum[1] += qGreen(p);
                    sum[2] += qBlue(p);
                }
            }
            const int d =
                difference(qRgb((sum[0] + 8) / 16, (sum[1] + 8) / 16, (sum[2] + 8) / 16), small.pixel(x, y));
            ++compared;
            off += d > 3;
            worst = std::max(worst, d);
        }
    }
    offShare = compared ? static_cast<double>(off) / compared : 1.0;
}

// A 4096 x 3072 picture in tiles of the view's size against one frame of the view; the goal is at
// most 20 frames.
void PictureOverFrame(benchmark::State& state, const char* variable) {
    LoadedModel* m = Load(variable);
    if (!m) {
        state.SkipWithError("model folder not set");
        return;
    }
    const PictureOptions large{kViewSize * 4, kViewSize, false};
    double frame = 0, picture = 0;
    QImage lastLarge;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(g_gl->Render(*g_renderer, *m->model.root, m->view, kViewSize));
        frame += Seconds(t0);
        t0 = std::chrono::steady_clock::now();
        lastLarge = RenderPicture(*g_gl, *g_renderer, *m->model.root, m->view, large);
        picture += Seconds(t0);
    }
    const QImage small = RenderPicture(*g_gl, *g_renderer, *m->model.root, m->view, {kViewSize, {}, false});
    double offShare = 1.0;
    int worst = 0;
    CompareScaledDown(small, lastLarge, offShare, worst);
    const auto n = static_cast<double>(state.iterations());
    state.counters["frame_ms"] = 1000.0 * frame / n;
    state.counters["picture_ms"] = 1000.0 * picture / n;
    state.counters["picture_over_frame"] = picture / frame;
    state.counters["flat_pixels_off_share"] = offShare;
    state.counters["flat_pixels_worst"] = worst;
}

BENCHMARK_CAPTURE(SeeThroughOverSolid, sample, "TORSANEL_SAMPLE_DIR")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK_CAPTURE(SeeThroughOverSolid, big, "TORSANEL_BIG_DIR")->Unit(benchmark::kMillisecond)->MinTime(4.0);
BENCHMARK_CAPTURE(PictureOverFrame, sample, "TORSANEL_SAMPLE_DIR")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK_CAPTURE(PictureOverFrame, big, "TORSANEL_BIG_DIR")->Unit(benchmark::kMillisecond)->MinTime(4.0);

} // namespace
} // namespace torsanel

int main(int argc, char** argv) {
    return torsanel::RunGLBenchmarks(argc, argv);
}
