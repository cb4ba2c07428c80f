// Pictures of the 3D view written to files, and the names pinned to the model: a picture drawn in
// tiles is the picture drawn whole, a larger one is the same picture scaled, a transparent one keeps
// the model's coverage; labels show on the model, follow it as it turns, hide with their structure
// and come out in pictures at the picture's scale.
#include "ViewTestModel.h"

#include "commands/StructureLabels.h"
#include "panes/view3d/LabelOverlay.h"
#include "panes/view3d/LabelPainter.h"
#include "panes/view3d/OpenGLWindow.h"
#include "scene/ModelReader.h"
#include "scene/RenderContext.h"
#include "selection/SceneSelectionNode.h"
#include "support/SampleDirectory.h"
#include "support/WaitFor.h"
#include "view3d/offscreen/PictureRenderer.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace torsanel {
namespace {

using test::WaitFor;

int ChannelDifference(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
}

// The sample body the build writes, read on the loader; null (the test skips) without it.
std::unique_ptr<ISceneNode> SampleBody() {
    const std::string model = test::SampleDirectory() + "/Torsanel.TND";
    if (!std::filesystem::exists(model))
        return nullptr;
    test::Loader();
    ModelReadResult body = ReadModelFile(model);
    if (!body)
        return nullptr;
    return std::move(body.root);
}

// A view that is never shown: pictures need only its camera, scene and labels.
struct PictureView {
    explicit PictureView(ISceneNode* scene) : view(new OpenGLWindow(&host, app)) {
        view->SetScene(scene);
        view->resize(400, 300);
    }
    ~PictureView() { delete view; }
    QImage Picture(QSize size, QSize tile = {}, bool transparent = false, QSizeF layout = {}) {
        ViewPictureRequest request;
        request.size = size;
        request.tileSize = tile;
        request.transparent = transparent;
        request.layoutSize = layout;
        return view->Picture(test::Loader(), request);
    }
    test::RecordingApplicationFunctions app;
    QWidget host;
    OpenGLWindow* view;
};

TEST(Picture, DrawnInTilesItIsThePictureDrawnWhole) {
    std::unique_ptr<ISceneNode> body = SampleBody();
    if (!body)
        GTEST_SKIP() << "no sample body";
    {
        PictureView v(body.get());
        // Tiles that do not divide the picture: the last row and column are narrower.
        const QSize size(500, 370);
        const QImage whole = v.Picture(size);
        const QImage tiled = v.Picture(size, QSize(160, 120));
        ASSERT_EQ(whole.size(), size);
        ASSERT_EQ(tiled.size(), size);
        int differing = 0;
        int worst = 0;
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                const int d = ChannelDifference(whole.pixel(x, y), tiled.pixel(x, y));
                worst = std::max(worst, d);
                differing += d > 2;
            }
        }
        // A tile's projection is the whole one narrowed: the same triangles cover the same pixels, up
        // to rounding on a few edges.
        EXPECT_LE(differing, size.width() * size.height() / 1000) << "worst difference " << worst;
        whole.save(QDir::current().filePath("picture-whole.png"));
        tiled.save(QDir::current().filePath("picture-tiled.png"));
    }
    test::Loader();
    body.reset();
}

TEST(Picture, FourTimesLargerIsTheSamePictureScaledDown) {
    std::unique_ptr<ISceneNode> body = SampleBody();
    if (!body)
        GTEST_SKIP() << "no sample body";
    {
        PictureView v(body.get());
        const QSize small(200, 150);
        const QImage one = v.Picture(small);
        // Drawn in sixteen tiles of the small picture's size.
        const QImage four = v.Picture(small * 4, small);
        ASSERT_EQ(four.size(), small * 4);
        // Each pixel of the small picture against the mean of its 4 x 4 block, where the small picture
        // is flat around it (no edge falls in the block).
        int compared = 0, off = 0;
        for (int y = 1; y < small.height() - 1; ++y) {
            for (int x = 1; x < small.width() - 1; ++x) {
                bool flat = true;
                for (int dy = -1; dy <= 1 && flat; ++dy) {
                    for (int dx = -1; dx <= 1 && flat; ++dx)
                        flat = ChannelDifference(one.pixel(x, y), one.pixel(x + dx, y + dy)) <= 3;
                }
                if (!flat)
                    continue;
                int sum[3] = {0, 0, 0};
                for (int by = 0; by < 4; ++by) {
                    for (int bx = 0; bx < 4; ++bx) {
                        const QRgb p = four.pixel(4 * x + bx, 4 * y + by);
                        sum[0] += qRed(p);
                        sum[1] += qGreen(p);
                        sum[2] += qBlue(p);
                    }
                }
                const QRgb mean = qRgb((sum[0] + 8) / 16, (sum[1] + 8) / 16, (sum[2] + 8) / 16);
                ++compared;
                off += ChannelDifference(mean, one.pixel(x, y)) > 3;
            }
        }
        EXPECT_GT(compared, small.width() * small.height() / 2);
        EXPECT_LE(off, compared / 100) << off << " of " << compared << " flat pixels differ";
    }
    test::Loader();
    body.reset();
}

TEST(Picture, ATransparentPictureKeepsOnlyTheModel) {
    test::ViewTestModel model;
    PictureView v(model.root.get());
    const QSize size(200, 150);
    const QImage opaque = v.Picture(size);
    const QImage clear = v.Picture(size, QSize(64, 64), true);
    ASSERT_EQ(clear.size(), size);
    EXPECT_TRUE(clear.hasAlphaChannel());
    // The background's corner: white in the opaque picture, nothing in the transparent one.
    EXPECT_EQ(qAlpha(opaque.pixel(2, 2)), 255);
    EXPECT_GT(qRed(opaque.pixel(2, 2)), 240);
    EXPECT_EQ(qAlpha(clear.pixel(2, 2)), 0);
    // The solid heart and liver are whole, in the same colours.
    const std::optional<ScreenPoint> liver =
        ProjectToScreen(v.view->Perspective(QSizeF(size)), {300, -200, 100});
    ASSERT_TRUE(liver.has_value());
    const QPoint at(static_cast<int>(liver->x), static_cast<int>(liver->y));
    EXPECT_EQ(qAlpha(clear.pixel(at)), 255);
    EXPECT_LE(ChannelDifference(clear.pixel(at), opaque.pixel(at)), 1);
    // The veil, a translucent box alone below them, covers 40 percent.
    const std::optional<ScreenPoint> veil =
        ProjectToScreen(v.view->Perspective(QSizeF(size)), {0, -100, -500});
    ASSERT_TRUE(veil.has_value());
    const QRgb veiled = clear.pixel(static_cast<int>(veil->x), static_cast<int>(veil->y));
    EXPECT_NEAR(qAlpha(veiled), 102, 3);
}

TEST(Labels, PinnedToTheModelTheyFollowItAndHideWithIt) {
    test::ViewTestModel model;
    test::RecordingApplicationFunctions app;
    model.Connect(app);
    QWidget host;
    host.resize(400, 300);
    auto* view = new OpenGLWindow(&host, app);
    view->SetClearColor(1, 1, 1);
    view->SetScene(model.root.get());
    view->setGeometry(0, 0, 400, 300);
    view->show();
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    ASSERT_TRUE(WaitFor([&] { return view->HasWorkingContext(); }));

    // The point of the heart under the pointer: on its front face, 200 in front of its centre.
    ISelectionNode* heart = model.structures->entries[0];
    const std::optional<ScreenPoint> middle =
        ProjectToScreen(view->Perspective(QSizeF(view->size())), {-300, 0, 0});
    ASSERT_TRUE(middle.has_value());
    const QPoint click(static_cast<int>(middle->x), static_cast<int>(middle->y));
    ASSERT_EQ(view->Pick(click), model.Render("Heart"));
    const std::optional<Vec3> surface = view->SurfacePoint(click, *model.Render("Heart"));
    ASSERT_TRUE(surface.has_value());
    EXPECT_NEAR(surface->y, -200.0f, 1e-2f);
    // Under the middle of the clicked pixel.
    const std::optional<ScreenPoint> back =
        ProjectToScreen(view->Perspective(QSizeF(view->size())), *surface);
    ASSERT_TRUE(back.has_value());
    EXPECT_NEAR(back->x, static_cast<float>(click.x()) + 0.5f, 1e-2f);
    EXPECT_NEAR(back->y, static_cast<float>(click.y()) + 0.5f, 1e-2f);
    EXPECT_FALSE(view->SurfacePoint({2, 2}, *model.Render("Heart")).has_value()) << "off the heart";

    StructureLabels labels;
    labels.Add(heart, *surface);
    view->SetLabels(&labels);
    view->RequestRedraw();
    QTest::qWait(50);
    ASSERT_EQ(view->ShownLabels().size(), 1u);
    EXPECT_EQ(view->ShownLabels()[0].text, QStringLiteral("Heart"));
    const auto dotAt = [&] {
        const std::optional<ScreenPoint> p =
            ProjectToScreen(view->Perspective(QSizeF(view->size())), *surface);
        return QPointF(p->x, p->y);
    };
    const auto isDot = [](QColor c) { return c.red() < 80 && c.green() < 80 && c.blue() < 100; };
    QImage shot = host.grab().toImage();
    EXPECT_TRUE(isDot(shot.pixelColor((dotAt() * shot.devicePixelRatio()).toPoint())))
        << "the dot on the heart: " << shot.pixelColor(dotAt().toPoint()).name().toStdString();
    // The heart is on the left, so is its name.
    QImage bare(view->size(), QImage::Format_ARGB32_Premultiplied);
    bare.fill(Qt::transparent);
    {
        QPainter painter(&bare);
        EXPECT_TRUE(view->PaintLabels(painter, QSizeF(view->size())));
    }
    int leftInk = 0, rightInk = 0;
    for (int y = 0; y < bare.height(); ++y) {
        for (int x = 0; x < bare.width(); ++x) {
            if (qAlpha(bare.pixel(x, y)) > 200)
                (x < bare.width() / 2 ? leftInk : rightInk) += 1;
        }
    }
    EXPECT_GT(leftInk, 5 * rightInk + 100);

    // Turned to the back, the heart is on the right and the dot moves with it.
    const QPointF front = dotAt();
    view->ViewBack();
    QTest::qWait(50);
    const QPointF behind = dotAt();
    EXPECT_GT(behind.x(), 200.0);
    EXPECT_LT(front.x(), 200.0);
    shot = host.grab().toImage();
    EXPECT_FALSE(isDot(shot.pixelColor((front * shot.devicePixelRatio()).toPoint())));

    // Hidden, the heart takes its label with it; shown again, it comes back.
    auto* overlay = host.findChild<LabelOverlay*>();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->HasDrawn());
    heart->SetVisible(false);
    view->RequestRedraw();
    EXPECT_TRUE(view->ShownLabels().empty());
    EXPECT_TRUE(WaitFor([&] { return !overlay->HasDrawn(); })) << "the overlay paints again, empty";
    heart->SetVisible(true);
    EXPECT_EQ(view->ShownLabels().size(), 1u);
    view->SetLabels(nullptr);
    EXPECT_TRUE(view->ShownLabels().empty());
    delete view;
}

TEST(Labels, PicturesCarryThemAtThePicturesScale) {
    test::ViewTestModel model;
    PictureView v(model.root.get());
    StructureLabels labels;
    RenderContext query(Identity(), ModeDraw);
    AddLabels(labels,
              std::vector<ISelectionNode*>{model.structures->entries[0], model.structures->entries[1]},
              query);
    ASSERT_EQ(labels.Labels().size(), 2u);
    v.view->SetLabels(&labels);
    const QSize size(200, 150);
    const QImage one = v.Picture(size);
    const QImage two = v.Picture(size * 2, size, false, QSizeF(size));
    const ViewPerspective perspective = v.view->Perspective(QSizeF(size));
    for (const StructureLabel& label : labels.Labels()) {
        const std::optional<ScreenPoint> p = ProjectToScreen(perspective, label.anchor);
        ASSERT_TRUE(p.has_value());
        const QColor small = one.pixelColor(static_cast<int>(p->x), static_cast<int>(p->y));
        const QColor large = two.pixelColor(static_cast<int>(2 * p->x), static_cast<int>(2 * p->y));
        EXPECT_LT(small.lightness(), 70) << small.name().toStdString();
        EXPECT_LT(large.lightness(), 70) << large.name().toStdString();
    }
    // Without labels the same spots show the model.
    v.view->SetLabels(nullptr);
    const QImage plain = v.Picture(size);
    EXPECT_NE(plain, one);
    one.save(QDir::current().filePath("picture-labels.png"));
    two.save(QDir::current().filePath("picture-labels-2x.png"));
}

} // namespace
} // namespace torsanel
