// The 3D view window itself: a Pick at a few pointer positions against one repaint of the same view,
// and the repaints of a rotate drag driven by mouse events, as the user sees them; the frames of a
// rotate drag once the simplified meshes are made, against the full-detail frame that follows the
// drag, on the model and on four copies of it side by side (BodyParts3D: 10.6 million triangles).
// Models come from folders named by environment variables, as for bench-render:
//   TORSANEL_SAMPLE_DIR  a folder with Torsanel.TND (default: the sample body in the build's bin/ folder)
//   TORSANEL_BIG_DIR     another model folder, e.g. the converted BodyParts3D model
// Run under xvfb-run.
#include "BenchModelFolder.h"
#include "FourBodies.h"
#include "panes/view3d/OpenGLWindow.h"
#include "scene/ISceneNode.h"
#include "scene/ModelReader.h"
#include "support/RecordingApplicationFunctions.h"
#include "view3d/gl/OpenGLMeshShapeDLSceneNode.h"
#include "view3d/offscreen/OffscreenGLContext.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QWindow>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>

namespace torsanel {
namespace {

OffscreenGLContext* g_loader = nullptr;
test::RecordingApplicationFunctions g_app;
constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// A shown view on one model, made once per model and kept.
struct ShownModel {
    std::unique_ptr<ISceneNode> root;
    std::unique_ptr<QWidget> host;
    OpenGLWindow* view = nullptr;
    // Frames the window has put on the screen.
    int frames = 0;
};

// Asks for a repaint as the view does and waits until the frame is on the screen.
void PaintOnce(ShownModel& m) {
    const int before = m.frames;
    m.view->update();
    while (m.frames == before)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
}

// The model of the folder that variable names, four times over when four is set.
ShownModel* Show(const char* variable, bool four = false) {
    static std::map<std::string, ShownModel*> shown;
    const char* dir = BenchModelFolder(variable);
    if (!dir)
        return nullptr;
    ShownModel*& slot = shown[std::string(variable) + (four ? " x4" : "")];
    if (slot)
        return slot;
    g_loader->MakeCurrent();
    std::unique_ptr<ISceneNode> root = ReadBenchModel(dir, four);
    slot = new ShownModel;
    slot->root = std::move(root);
    slot->host = std::make_unique<QWidget>();
    slot->host->resize(kWidth, kHeight);
    slot->view = new OpenGLWindow(slot->host.get(), g_app);
    slot->view->SetClearColor(1, 1, 1);
    slot->view->SetScene(slot->root.get());
    QObject::connect(slot->view, &QOpenGLWidget::frameSwapped, [slot] { ++slot->frames; });
    slot->view->setGeometry(0, 0, kWidth, kHeight);
    slot->view->show();
    slot->host->show();
    QElapsedTimer timer;
    timer.start();
    // Painted once the window is on the screen and the view's context is up.
    const auto ready = [&] {
        QWindow* window = slot->host->windowHandle();
        return window && window->isExposed() && slot->view->HasWorkingContext();
    };
    while (!ready() && timer.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (!ready()) {
        std::fprintf(stderr, "the view did not come up\n");
        std::exit(1);
    }
    return slot;
}

void Send(QWidget* view, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(at), view->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(view, &event);
}

// The pointer positions of a pick, as fractions of the view: the chest, the head, the belly to one
// side, the thigh, and the background beside the body.
constexpr double kSpots[][2] = {{0.5, 0.45}, {0.5, 0.15}, {0.45, 0.55}, {0.47, 0.75}, {0.1, 0.5}};

// One repaint on the screen, then one Pick at each spot, alternately, so both see the same machine.
void PickOverRepaint(benchmark::State& state, const char* variable) {
    ShownModel* m = Show(variable);
    if (!m) {
        state.SkipWithError("model folder not set");
        return;
    }
    double frame = 0, pick = 0, worst = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        PaintOnce(*m);
        const double frameSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        frame += frameSeconds;
        for (const auto& spot : kSpots) {
            const QPoint at(static_cast<int>(spot[0] * kWidth), static_cast<int>(spot[1] * kHeight));
            const auto t1 = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(m->view->Pick(at));
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - t1).count();
            pick += seconds;
            worst = std::max(worst, seconds / frameSeconds);
        }
    }
    const double iterations = static_cast<double>(state.iterations());
    const double picks = iterations * static_cast<double>(std::size(kSpots));
    state.counters["frame_ms"] = 1000.0 * frame / iterations;
    state.counters["pick_ms"] = 1000.0 * pick / picks;
    state.counters["pick_over_frame"] = (pick / picks) / (frame / iterations);
    state.counters["worst_pick_over_frame"] = worst;
}

// A rotate drag: each step one mouse move and the repaint it asks for.
void RotateDrag(benchmark::State& state, const char* variable) {
    ShownModel* m = Show(variable);
    if (!m) {
        state.SkipWithError("model folder not set");
        return;
    }
    const QPoint start(kWidth / 2, kHeight / 2);
    Send(m->view, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    int step = 0;
    double seconds = 0;
    for (auto _ : state) {
        ++step;
        const auto t0 = std::chrono::steady_clock::now();
        Send(m->view, QEvent::MouseMove, start + QPoint(6 * (step % 50), 2 * (step % 30)), Qt::NoButton,
             Qt::LeftButton);
        PaintOnce(*m);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    Send(m->view, QEvent::MouseButtonRelease, start, Qt::LeftButton, Qt::NoButton);
    m->view->ResetView();
    state.counters["frame_ms"] = 1000.0 * seconds / static_cast<double>(state.iterations());
}

// Waits until the view has made and recorded every mesh's simplified forms; answers the seconds.
double WaitForDetail(ShownModel& m) {
    QElapsedTimer timer;
    timer.start();
    while (!m.view->DetailLevelsReady() && timer.elapsed() < 600000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    return static_cast<double>(timer.elapsed()) / 1000.0;
}

// Rotate-drag frames with the simplified meshes against the full-detail frame after the drag, in the
// same run: each iteration drags a few steps, lets go and draws the still frame that follows.
void MovingOverStill(benchmark::State& state, const char* variable, bool four) {
    ShownModel* m = Show(variable, four);
    if (!m) {
        state.SkipWithError("model folder not set");
        return;
    }
    const double detailSeconds = WaitForDetail(*m);
    if (!m->view->DetailLevelsReady()) {
        state.SkipWithError("the simplified meshes were not made in time");
        return;
    }
    constexpr int kSteps = 6;
    const QPoint start(kWidth / 2, kHeight / 2);
    const auto time = [](auto&& work) {
        const auto t0 = std::chrono::steady_clock::now();
        work();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    };
    // The first drags find the tolerance that fits the budget; they are not counted.
    int step = 0;
    const auto drag = [&](double* moving, double* worst, double* still, float* tolerance) {
        Send(m->view, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        for (int i = 0; i < kSteps; ++i) {
            ++step;
            const QPoint at = start + QPoint(5 * (step % 60), 2 * (step % 25));
            const double seconds = time([&] {
                Send(m->view, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
                PaintOnce(*m);
            });
            if (moving && i > 0) {
                *moving += seconds;
                *worst = std::max(*worst, seconds);
                *tolerance = std::max(*tolerance, m->view->LastFrameTolerance());
            }
        }
        const double seconds = time([&] {
            Send(m->view, QEvent::MouseButtonRelease, start, Qt::LeftButton, Qt::NoButton);
            PaintOnce(*m);
        });
        if (still)
            *still += seconds;
    };
    for (int i = 0; i < 3; ++i)
        drag(nullptr, nullptr, nullptr, nullptr);
    double moving = 0, worst = 0, still = 0;
    float tolerance = 0;
    for (auto _ : state)
        drag(&moving, &worst, &still, &tolerance);
    const double iterations = static_cast<double>(state.iterations());
    const double movingFrame = moving / (iterations * (kSteps - 1));
    state.counters["moving_ms"] = 1000.0 * movingFrame;
    state.counters["worst_moving_ms"] = 1000.0 * worst;
    state.counters["still_ms"] = 1000.0 * still / iterations;
    state.counters["moving_over_still"] = movingFrame / (still / iterations);
    state.counters["tolerance_px"] = tolerance;
    state.counters["detail_made_s"] = detailSeconds;
    m->view->ResetView();
}

BENCHMARK_CAPTURE(MovingOverStill, big, "TORSANEL_BIG_DIR", false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8);
BENCHMARK_CAPTURE(MovingOverStill, big_x4, "TORSANEL_BIG_DIR", true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4);

BENCHMARK_CAPTURE(PickOverRepaint, sample, "TORSANEL_SAMPLE_DIR")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK_CAPTURE(PickOverRepaint, big, "TORSANEL_BIG_DIR")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(RotateDrag, sample, "TORSANEL_SAMPLE_DIR")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(RotateDrag, big, "TORSANEL_BIG_DIR")->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
} // namespace torsanel

int main(int argc, char** argv) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    torsanel::OffscreenGLContext loader;
    std::string error;
    if (!loader.Create(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    torsanel::OpenGLWindow::RegisterNodeTypes();
    torsanel::g_loader = &loader;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
