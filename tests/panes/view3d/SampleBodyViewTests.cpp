// The view on the sample body the build makes: the heart highlighted, picked, clicked and pictured.
#include "ViewTestModel.h"

#include "support/Hover.h"
#include "support/RecordingSink.h"
#include "support/SampleDirectory.h"
#include "support/UnculledPickMesh.h"

#include "commands/EntryRule.h"
#include "layout/FlushLayout.h"
#include "layout/GroupSizeable.h"
#include "layout/HWndSizeable.h"
#include "panes/view3d/OpenGLWindow.h"
#include "scene/ModelReader.h"
#include "scene/RenderContext.h"
#include "selection/IMessageSink.h"
#include "selection/NodeListReader.h"
#include "selection/SceneSelectionNode.h"
#include "view3d/gl/OpenGLMeshShapeDLSceneNode.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace torsanel {
namespace {

// Reads the sample body and its structure tree, highlights the heart, then checks in a shown view
// that it can be found by picking, that culled and unculled picks agree, that it is drawn red, and
// that hovering and clicking reach the heart's entry.
TEST(SampleBodyView, HighlightedHeartIsDrawnPickedAndSelected) {
    const QString dir = QString::fromStdString(test::SampleDirectory());
    const std::string model = dir.toStdString() + "/Torsanel.TND";
    if (!std::filesystem::exists(model))
        GTEST_SKIP() << "no sample body in " << dir.toStdString();

    test::Loader();
    // Lets the grid check below pick once with culling and once without, through
    // UnculledPickMesh::cullPicks.
    test::RegisterUnculledPickMeshes();
    ModelReadResult body = ReadModelFile(model);
    ASSERT_TRUE(body) << body.error;
    test::RecordingSink messages;
    // Errors from reading the node list go to this file and to messages, which must stay empty by
    // the end of the test.
    const std::string log = (std::filesystem::temp_directory_path() / "TNErrorLog-view3d-test.txt").string();
    std::unique_ptr<RootSelectionNode> structures =
        ReadNodeListSpecification(*body.root, dir.toStdString() + "/NodeTree.txt", log, messages);
    SceneSelectionNode* heart = nullptr;
    // If several entries are named Heart, the last one wins; with none, the assertion below stops
    // the test.
    for (SceneSelectionNode* entry : structures->entries) {
        if (entry->GetName() == "Heart")
            heart = entry;
    }
    ASSERT_NE(heart, nullptr);
    heart->SetHighlighted(true);

    test::RecordingApplicationFunctions app;
    // The hover status text comes from this lambda, which maps the picked scene node to its
    // entry's name; the hover check later expects "Heart".
    app.getStructureLabel = [&](const ISceneNode* node) {
        return QString::fromStdString(EntryNameFor(*structures, node));
    };
    {
        QWidget host;
        host.resize(480, 640);
        auto* view = new OpenGLWindow(&host, app, &messages);
        view->SetClearColor(1, 1, 1);
        view->SetScene(body.root.get());
        view->SetStructures(structures.get());
        view->setGeometry(0, 0, 480, 640);
        view->show();
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        QElapsedTimer timer;
        timer.start();
        // Polls for up to 5000 ms, handling events in 20 ms slices, because the context may only
        // start working after several events.
        while (!view->HasWorkingContext() && timer.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_TRUE(view->HasWorkingContext());

        // The application's layout: the view and its reset button in the bottom left corner.
        GroupSizeable layout;
        HWndSizeable viewItem(view);
        layout.Add(&viewItem);
        layout.Add(view->buttonLayout());
        layout.SetRect({0, 0, 480, 640});
        FlushLayout();

        // A spot where the heart shows, within its box on the screen (ribs and lungs hide parts).
        RenderContext query(Identity(), ModeDraw);
        const BoundingBox box = heart->GetBoundingBox(query);
        // Projects with a 45 degree vertical field of view: f = 1/tan(22.5°) ≈ 2.414, scaled by
        // the half height 320 about the centre (240, 320), with y flipped. An eye point (1, 1,
        // -10) lands at x ≈ 240 + 2.414·0.1·320 ≈ 317.3 and y ≈ 242.7.
        const auto screen = [&](Vec3 p) {
            const Vec3 eye = TransformPoint(view->Camera().ViewMatrix(), p);
            const double f = 1.0 / std::tan(22.5 * 3.14159265358979 / 180.0);
            return QPointF(240.0 + f * static_cast<double>(eye.x / -eye.z) * 320.0,
                           320.0 - f * static_cast<double>(eye.y / -eye.z) * 320.0);
        };
        // Only two box corners are projected, so the area is approximate; normalized() puts its
        // corners in order in case min lands right of or below max.
        const QRectF area = QRectF(screen(box.min), screen(box.max)).normalized();
        QPoint at(-1, -1);
        // Walks a 9 by 9 grid at tenths of the area and keeps the first point that picks the
        // heart; at stays (-1, -1) if none does.
        for (int i = 1; i < 10 && at.x() < 0; ++i) {
            for (int j = 1; j < 10 && at.x() < 0; ++j) {
                const QPoint p =
                    (area.topLeft() + QPointF(area.width() * i / 10, area.height() * j / 10)).toPoint();
                if (FindEntry(*structures, view->Pick(p)) == heart)
                    at = p;
            }
        }
        ASSERT_GE(at.x(), 0) << "the heart shows somewhere in its box";

        // Skipping meshes that miss the pixel changes no answer, anywhere on the body.
        int hits = 0;
        // The 32 pixel grid has 15 columns and 20 rows, 300 picks in all; cullPicks is turned back
        // on after each unculled pick so the next pick uses culling again.
        for (int y = 4; y < 640; y += 32) {
            for (int x = 4; x < 480; x += 32) {
                RenderSceneNode* culled = view->Pick({x, y});
                test::UnculledPickMesh::cullPicks = false;
                RenderSceneNode* plain = view->Pick({x, y});
                test::UnculledPickMesh::cullPicks = true;
                EXPECT_EQ(culled, plain) << "at " << x << ", " << y;
                hits += plain != nullptr;
            }
        }
        EXPECT_GT(hits, 15) << "the grid crosses the body";

        const QImage image = view->grab().toImage();
        const QString file = QDir::current().filePath("view-sample-heart.png");
        EXPECT_TRUE(image.save(file)) << file.toStdString();
        // The grab is in device pixels, so the logical point is scaled by the device pixel ratio.
        const QColor c = image.pixelColor((QPointF(at) * view->devicePixelRatioF()).toPoint());
        EXPECT_GT(c.red(), c.green() + 40) << "the highlighted heart is red: " << c.name().toStdString();

        // Clearing the recorded calls makes statusTexts.back() come from this hover alone.
        app.Clear();
        test::Hover(view, at);
        ASSERT_FALSE(app.statusTexts.empty());
        EXPECT_EQ(app.statusTexts.back(), "Heart") << "through the translucent skin";
        QTest::mouseClick(view, Qt::LeftButton, {}, at);
        EXPECT_EQ(FindEntry(*structures, app.treeSelection), heart);

        // Turned about the heart and closer: the focus keeps the camera, eight notches zoom in.
        view->FocusSelection(heart);
        // Each wheel event carries 120, one notch, aimed at the view's centre; the drag that
        // follows moves 25 pixels left.
        for (int notch = 0; notch < 8; ++notch) {
            QWheelEvent wheel(QPointF(240, 320), view->mapToGlobal(QPointF(240, 320)), {}, {0, 120},
                              Qt::NoButton, {}, Qt::NoScrollPhase, false);
            QApplication::sendEvent(view, &wheel);
        }
        QTest::mousePress(view, Qt::LeftButton, {}, {240, 320});
        QTest::mouseMove(view, {215, 320});
        QTest::mouseRelease(view, Qt::LeftButton, {}, {215, 320});
        EXPECT_TRUE(view->grab().save(QDir::current().filePath("view-sample-heart-close.png")));
    }
    // The streamed front() is evaluated only when the check fails, that is, when messages is not
    // empty.
    EXPECT_TRUE(messages.messages.empty()) << messages.messages.front();
    test::Loader();
    // The root is released only after the view's scope has ended.
    body.root.reset();
}

} // namespace
} // namespace torsanel
