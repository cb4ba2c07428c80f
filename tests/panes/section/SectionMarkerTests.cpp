// The marker of the section plane in a rendered 3D frame: where the window's plane and zoom put it,
// and that it is no structure.
#include "support/SectionFixtures.h"

#include "panes/section/SectionWindow.h"
#include "scene/NonRenderSceneNode.h"
#include "scene/RenderContext.h"
#include "support/GLTestContext.h"
#include "support/RecordingApplicationFunctions.h"
#include "view3d/core/OrbitCamera.h"
#include "view3d/gl/OpenGLMeshShapeDLSceneNode.h"
#include "view3d/gl/OpenGLRGBBitmapMaterialSceneNode.h"
#include "view3d/gl/OpenGLRenderer.h"
#include "view3d/gl/SectionViewShapeNode.h"
#include "view3d/offscreen/OffscreenGLContext.h"

#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace torsanel {
namespace {

constexpr int kImageSize = 128;

using test::GL;
using test::Renderer;

// From 100 units in front (-y) of the origin, looking along +y with z up.
Matrix34 FrontView() {
    OrbitCamera camera;
    camera.position = {0.0f, -100.0f, 0.0f};
    return camera.ViewMatrix();
}

bool Differs(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) > 12 || std::abs(qGreen(a) - qGreen(b)) > 12 ||
           std::abs(qBlue(a) - qBlue(b)) > 12;
}

// Pixels of the row, or of the column, where the two pictures differ.
int RowSpan(const QImage& image, const QImage& reference, int y) {
    int n = 0;
    for (int x = 0; x < image.width(); ++x)
        n += Differs(image.pixel(x, y), reference.pixel(x, y));
    return n;
}

int ColumnSpan(const QImage& image, const QImage& reference, int x) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        n += Differs(image.pixel(x, y), reference.pixel(x, y));
    return n;
}

TEST(SectionMarker, ShowsTheWindowsPlaneAndZoomInA3DFrame) {
    GL().MakeCurrent();
    Renderer();
    // A white cube 20 units wide, 10 to 30 units behind the origin.
    RootSceneNode root;
    auto* definitions = new NonRenderSceneNode(&root);
    auto* white = new OpenGLRGBBitmapMaterialSceneNode(definitions, {255, 255, 255}, 1, 1, {255, 255, 255});
    MeshData cube = test::CubeAt({0, 20, 0}, 10);
    const BoundingBox cubeBounds = test::BoundsOf(cube.positions);
    auto* structure = new RenderSceneNode(&root, "Cube", white,
                                          new OpenGLMeshShapeDLSceneNode(definitions, cube, cubeBounds));
    RenderContext context(Identity(), ModeDraw);
    const BoundingBox before = root.GetBounds(context);

    test::RecordingApplicationFunctions app;
    SectionWindow window(app);
    window.resize(60, 30);
    window.Create(&root);
    const BoundingBox after = root.GetBounds(context);
    EXPECT_EQ(after.min, before.min);
    EXPECT_EQ(after.max, before.max) << "the marker adds the scene's own box";
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // Face the camera, then drag the plane 15 units towards it, in front of the cube (y = 5).
    window.ShowCoronal();
    QTest::mousePress(&window, Qt::LeftButton, {}, {40, 5});
    QTest::mouseMove(&window, {40, 20});
    QTest::mouseRelease(&window, Qt::LeftButton, {}, {40, 20});
    ASSERT_EQ(window.State().plane.origin, (Vec3{0, 5, 0}));

    GL().MakeCurrent();
    const auto render = [&] { return GL().Render(Renderer(), root, FrontView(), {kImageSize, kImageSize}); };
    // 105 units away the picture's half height of 64 pixels covers 105 tan 22.5 degrees.
    const double pixelsPerUnit = 64.0 / (105.0 * std::tan(22.5 * 3.14159265358979 / 180.0));
    const int middle = kImageSize / 2;
    const int besideCube = middle + static_cast<int>(12.0 * pixelsPerUnit); // 12 units right of centre

    // The marker's pixels: where a frame differs from the same frame without it.
    SectionViewShapeNode& marker = *window.Marker();
    QImage frame, plain;
    const auto renderBoth = [&] {
        frame = render();
        marker.shown = false;
        plain = render();
        marker.shown = true;
    };
    renderBoth();
    EXPECT_NEAR(RowSpan(frame, plain, middle), 60.0 * pixelsPerUnit, 3.0) << "60 x 30 units at zoom 1";
    EXPECT_NEAR(ColumnSpan(frame, plain, besideCube), 30.0 * pixelsPerUnit, 3.0);

    QWheelEvent wheel(QPointF(30, 15), window.mapToGlobal(QPointF(30, 15)), QPoint(), QPoint(0, 960),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&window, &wheel);
    ASSERT_FLOAT_EQ(window.State().zoom, 2.0f);
    GL().MakeCurrent();
    renderBoth();
    EXPECT_NEAR(RowSpan(frame, plain, middle), 30.0 * pixelsPerUnit, 3.0) << "twice the zoom, half the sides";
    EXPECT_NEAR(ColumnSpan(frame, plain, besideCube), 15.0 * pixelsPerUnit, 3.0);

    // In front of the cube, the marker is not what a pick finds.
    EXPECT_EQ(GL().Pick(Renderer(), root, FrontView(), {kImageSize, kImageSize}, middle, middle),
              structure->PickName());

    // Hiding every structure leaves the marker; hiding the window hides it.
    structure->visible = false;
    renderBoth();
    EXPECT_NEAR(RowSpan(frame, plain, middle), 30.0 * pixelsPerUnit, 3.0);
    const QImage withMarker = frame;
    window.hide();
    window.UpdateMarkerVisibility();
    EXPECT_FALSE(marker.shown);
    EXPECT_EQ(RowSpan(render(), plain, middle), 0);
    EXPECT_GT(RowSpan(withMarker, plain, middle), 0);

    // The scene, with the marker, goes with the context current.
    GL().MakeCurrent();
}

} // namespace
} // namespace torsanel
