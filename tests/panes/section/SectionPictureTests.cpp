// Pictures of the sample body's section in the three orientations, with the heart highlighted, for a
// person to look at: written beside the test programs. Skipped when the build made no sample body.
#include "layout/FlushLayout.h"
#include "layout/ISizeable.h"
#include "panes/section/SectionWindow.h"
#include "scene/ModelReader.h"
#include "scene/RenderContext.h"
#include "scene/RenderSceneNode.h"
#include "scene/SceneNodeTypeRegistry.h"
#include "scene/SceneWalk.h"
#include "support/RecordingApplicationFunctions.h"
#include "support/SampleDirectory.h"

#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace torsanel {
namespace {

RenderSceneNode* FindStructure(ISceneNode& root, const std::string& name) {
    for (ISceneNode* node : AllNodes(root)) {
        auto* render = dynamic_cast<RenderSceneNode*>(node);
        if (render && render->Name() == name)
            return render;
    }
    return nullptr;
}

class Picture {
  public:
    explicit Picture(SectionWindow& window) : window_(window) {}

    // Moves the plane along its normal by distance model units with plain left drags.
    void MovePlane(float distance) {
        int pixels = static_cast<int>(std::lround(distance));
        while (pixels != 0) {
            const int step = std::clamp(pixels, -250, 250);
            // Dragging up moves the plane forward along its normal.
            const QPoint from(window_.width() / 2, window_.height() / 2 + step / 2);
            QTest::mousePress(&window_, Qt::LeftButton, {}, from);
            QTest::mouseMove(&window_, from - QPoint(0, step));
            QTest::mouseRelease(&window_, Qt::LeftButton, {}, from - QPoint(0, step));
            pixels -= step;
        }
    }
    // Pans with the middle button so that the view's centre moves up by pixels.
    void PanUp(int pixels) {
        const QPoint from(window_.width() / 2, window_.height() / 2 - pixels / 2);
        QTest::mousePress(&window_, Qt::MiddleButton, {}, from);
        QTest::mouseMove(&window_, from + QPoint(0, pixels));
        QTest::mouseRelease(&window_, Qt::MiddleButton, {}, from + QPoint(0, pixels));
    }
    void Wheel(int notches) {
        const QPointF centre(window_.width() / 2.0, window_.height() / 2.0);
        QWheelEvent event(centre, window_.mapToGlobal(centre), QPoint(), QPoint(0, 120 * notches),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&window_, &event);
    }
    void Save(const std::string& name) {
        const std::string path = std::string(TORSANEL_PICTURE_DIR) + "/" + name;
        EXPECT_TRUE(window_.grab().save(QString::fromStdString(path))) << path;
        std::printf("wrote %s\n", path.c_str());
    }

  private:
    SectionWindow& window_;
};

TEST(SectionPictures, SampleBodyInThreeOrientationsWithTheHeartHighlighted) {
    const std::string file = test::SampleDirectory() + "/Torsanel.TND";
    if (!std::filesystem::exists(file))
        GTEST_SKIP() << "no sample body at " << file << ": the build writes it (target torsanel-sample-data)";
    RegisterBaseSceneNodeTypes();
    RegisterPlainMeshSceneNodeType();
    ModelReadResult model = ReadModelFile(file);
    ASSERT_TRUE(model) << model.error;
    RenderSceneNode* heart = FindStructure(*model.root, "Heart");
    ASSERT_NE(heart, nullptr);
    heart->SetHighlighted(true);
    RenderContext context(Identity(), ModeDraw);
    const BoundingBox box = TransformBox(heart->GetLocalBounds(context), heart->GetWorldTransform(context));
    const Vec3 centre = (box.min + box.max) * 0.5f;

    test::RecordingApplicationFunctions app;
    SectionWindow window(app);
    window.resize(800, 600);
    window.Create(model.root.get());
    window.ResetButtonLayout()->SetRect({0, 0, 800, 600});
    FlushLayout();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Picture picture(window);

    // Transverse through the heart, at zoom 1.
    picture.MovePlane(centre.z - window.State().plane.origin.z);
    EXPECT_NEAR(window.State().plane.origin.z, centre.z, 0.5f);
    window.repaint();
    EXPECT_GT(window.Sections().Nodes().size(), 5u);
    picture.Save("section-transverse.png");

    // Coronal and sagittal through the heart, zoomed out to about a third, the body's middle in view.
    picture.Wheel(-12);
    window.ShowCoronal();
    picture.MovePlane(centre.y - window.State().plane.origin.y);
    picture.PanUp(-120);
    window.repaint();
    picture.Save("section-coronal.png");

    window.ShowSagittal();
    picture.MovePlane(centre.x - window.State().plane.origin.x);
    window.repaint();
    picture.Save("section-sagittal.png");
}

} // namespace
} // namespace torsanel
