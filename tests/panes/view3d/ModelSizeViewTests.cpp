// A model of any size is drawn: the view volume and the camera's distances follow the model's bounds,
// from a model ten kilometres across to one a tenth of a micrometre across.
#include "ViewTestModel.h"

#include "panes/view3d/OpenGLWindow.h"
#include "scene/ConstantTransformSceneNode.h"
#include "scene/MeshShapeSceneNode.h"
#include "scene/ModelReader.h"
#include "scene/NonRenderSceneNode.h"
#include "scene/OutputStream.h"
#include "scene/RGBBitmapMaterialSceneNode.h"
#include "scene/RootSceneNode.h"
#include "support/WaitFor.h"

#include <QTest>

#include <gtest/gtest.h>

namespace torsanel {
namespace {

constexpr int kSize = 300;

// A red box of side 2 * half around centre, read through the loader as the viewer reads a model.
std::unique_ptr<ISceneNode> RedBox(float half, Vec3 centre) {
    const MeshData m = test::BoxMesh(half);
    RootSceneNode root;
    auto* defs = new NonRenderSceneNode(&root);
    auto* box = new MeshShapeSceneNode(defs, m, {{-half, -half, -half}, {half, half, half}});
    auto* red = new RGBBitmapMaterialSceneNode(defs, {255, 0, 0}, 1, 1, {255, 0, 0});
    Matrix34 place;
    place.translation = centre;
    new RenderSceneNode(new ConstantTransformSceneNode(&root, place), "Box", red, box);
    OutputStream out;
    root.Write(out);
    test::Loader();
    ModelReadResult model = ReadModelBytes(out.Bytes(), "box");
    return std::move(model.root);
}

struct Size {
    const char* what;
    float half;
    Vec3 centre;
};

TEST(ModelSize, TheWholeModelIsDrawnAtStartAndFramedAtEverySize) {
    const Size sizes[] = {
        {"a body", 900.0f, {0, 0, 900}},
        {"10,000 km across, 10,000 km away", 5e6f, {1e7f, 1e7f, 1e7f}},
        {"0.0001 mm across", 5e-5f, {0, 0, 0}},
        {"0.0001 mm across, 1 mm away", 5e-5f, {1, 0, 1}},
    };
    for (const Size& size : sizes) {
        SCOPED_TRACE(size.what);
        std::unique_ptr<ISceneNode> root = RedBox(size.half, size.centre);
        ASSERT_TRUE(root);
        test::RecordingApplicationFunctions app;
        QWidget host;
        host.resize(kSize, kSize);
        auto* view = new OpenGLWindow(&host, app);
        view->SetClearColor(1, 1, 1);
        view->SetScene(root.get());
        view->setGeometry(0, 0, kSize, kSize);
        view->show();
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        ASSERT_TRUE(test::WaitFor([&] { return view->HasWorkingContext(); }));
        const qreal r = view->devicePixelRatioF();
        const auto red = [&](const QImage& image) {
            const QColor c = image.pixelColor(QPoint(kSize / 2, kSize / 2) * r);
            return c.red() > 120 && c.green() < 60 && c.blue() < 60;
        };
        // At start, a model not smaller than a body is in view as a body is (a tiny one is a speck
        // there, as a small one is today).
        if (size.half >= 100.0f) {
            EXPECT_TRUE(red(view->grab().toImage())) << "the red box in the middle at start";
        }
        const BoundingBox bounds{size.centre - Vec3{size.half, size.half, size.half},
                                 size.centre + Vec3{size.half, size.half, size.half}};
        // F: the box fills the middle of the view, and the view's edge stays background.
        view->FrameBox(bounds);
        const QImage framed = view->grab().toImage();
        EXPECT_TRUE(red(framed)) << "the red box in the middle, framed";
        const QColor corner = framed.pixelColor(QPoint(3, 3) * r);
        EXPECT_GT(corner.green(), 150) << "the background at the edge";
        // The view volume holds the whole box from the nearest a zoom comes to the farthest.
        const OrbitCamera& camera = view->Camera();
        EXPECT_LT(camera.NearPlane(), camera.Distance() - size.half);
        EXPECT_GT(camera.FarPlane(), camera.MaxDistance() + size.half * 1.8f);
    }
}

} // namespace
} // namespace torsanel
