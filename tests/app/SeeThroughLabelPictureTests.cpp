// See-through structures, labels and pictures through the application: by name as view files give
// them, the list's look, a label pinned where the pointer was, and File > Save Picture....
#include "ApplicationFixture.h"

#include "app/CommandIds.h"
#include "app/PictureFiles.h"
#include "commands/SeeThrough.h"
#include "commands/StructureCommand.h"
#include "commands/StructureLabels.h"
#include "panes/section/SectionWindow.h"
#include "panes/structures/SelectionNodeWindow.h"
#include "panes/view3d/LabelPainter.h"
#include "panes/view3d/OpenGLWindow.h"
#include "scene/RenderContext.h"
#include "scene/RenderSceneNode.h"
#include "selection/ISelectionNode.h"
#include "support/MenuAnswer.h"
#include "support/TempDir.h"
#include "view3d/core/ScreenProjection.h"

#include <QFile>
#include <QImage>
#include <QTest>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

#include <algorithm>

namespace torsanel {
namespace {

using test::ApplicationTest;
using test::kSampleDir;
using test::Settle;
using Names = std::vector<std::string>;

// Tests see-through structures, labels and Save Picture through the running application on the
// sample body. SetUp finds the render nodes of three named structures by walking the scene, and
// every test relies on those three. Structures are set see-through or labelled by name, as view
// files give them, and the tests check the scene flags, the list's styling and the label
// positions. Pictures are compared pixel by pixel. Save Picture is driven by the chooser's
// pictureAnswer, while sink.messages and chooser.pictureStarts record what the user would see.
class SeeThroughLabelPicture : public ApplicationTest {
  protected:
    void SetUp() override {
        Start(kSampleDir);
        ASSERT_TRUE(started);
        // The sample body must have these three names. SetUp fails when any is missing.
        heart = Render("Heart");
        liver = Render("Liver");
        rib = Render("Left rib 1");
        ASSERT_TRUE(heart && liver && rib);
    }
    RenderSceneNode* Render(const std::string& name) const {
        // The first node with that name wins. When none matches, the result is nullptr.
        for (RenderSceneNode* node : test::RenderNodes(*app->scene())) {
            if (node->Name() == name)
                return node;
        }
        return nullptr;
    }
    // The list's entry of the render node of that name.
    ISelectionNode* Entry(const std::string& name) const {
        RenderSceneNode* node = Render(name);
        // A missing node gives nullptr rather than a lookup with null.
        return node ? EntryOf(node) : nullptr;
    }
    bool Contains(const Names& names, const std::string& name) const {
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    RenderSceneNode* heart = nullptr;
    RenderSceneNode* liver = nullptr;
    RenderSceneNode* rib = nullptr;
};

TEST_F(SeeThroughLabelPicture, SeeThroughAndLabelsByNameAsViewFilesGiveThem) {
    // The result counts the names that match no structure: 1 here for "No such structure", 0 in
    // the next call.
    EXPECT_EQ(SetSeeThroughNames(*app->structures(), {"Left rib 1", "Heart", "No such structure"}), 1);
    EXPECT_TRUE(rib->seeThrough);
    EXPECT_TRUE(heart->seeThrough);
    EXPECT_FALSE(liver->seeThrough);
    const Names seeThrough = SeeThroughNames(*app->structures());
    EXPECT_TRUE(Contains(seeThrough, "Left rib 1"));
    EXPECT_TRUE(Contains(seeThrough, "Heart"));
    EXPECT_FALSE(Contains(seeThrough, "Liver"));
    // Exactly the named ones: the heart solid again.
    EXPECT_EQ(SetSeeThroughNames(*app->structures(), {"Liver"}), 0);
    EXPECT_FALSE(heart->seeThrough);
    EXPECT_TRUE(liver->seeThrough);

    // An identity draw context is passed as the query used to place the new labels.
    RenderContext query(Identity(), ModeDraw);
    EXPECT_EQ(SetLabelNames(app->labels(), *app->structures(), {"Heart", "Liver", "Nowhere"}, query), 1);
    // Labels keep the given order, and the unknown "Nowhere" is left out.
    EXPECT_EQ(LabelNames(app->labels()), (Names{"Heart", "Liver"}));
    EXPECT_EQ(app->view()->ShownLabels().size(), 2u);
    // A copy of the labels, put back below the way an undo would restore them.
    const StructureLabels before = app->labels();
    Entry("Heart")->SetVisible(false);
    EXPECT_EQ(app->view()->ShownLabels().size(), 1u) << "a hidden structure's label hides";
    app->requests().RunStructureCommand(StructureCommand::ClearLabels, nullptr);
    EXPECT_TRUE(LabelNames(app->labels()).empty());
    app->labels() = before;
    EXPECT_EQ(LabelNames(app->labels()), (Names{"Heart", "Liver"})) << "set back, as an undo does";

    // Show All: every structure shown as it is, solid.
    app->requests().RunStructureCommand(StructureCommand::ShowAll, nullptr);
    // Show All makes the heart, hidden above, visible again and clears every see-through flag.
    EXPECT_TRUE(heart->visible);
    EXPECT_FALSE(liver->seeThrough);
    EXPECT_TRUE(SeeThroughNames(*app->structures()).empty());
}

TEST_F(SeeThroughLabelPicture, TheSectionViewKeepsCuttingSeeThroughStructures) {
    // The section view is shown first, so it has cut sections to count.
    app->requests().EnsureSectionViewShown();
    Settle();
    const std::size_t cut = app->sectionWindow()->Sections().VisibleCount();
    ASSERT_GT(cut, 0u);
    Names all;
    // The names of all listed structures are collected. Nodes without a list entry are skipped.
    for (RenderSceneNode* node : test::RenderNodes(*app->scene())) {
        if (ISelectionNode* entry = EntryOf(node))
            all.push_back(entry->GetName());
    }
    // Every name comes from an entry, so none is unknown.
    EXPECT_EQ(SetSeeThroughNames(*app->structures(), all), 0);
    EXPECT_TRUE(heart->seeThrough && liver->seeThrough && rib->seeThrough);
    Settle();
    // See-through structures are still cut: the count stays the same.
    EXPECT_EQ(app->sectionWindow()->Sections().VisibleCount(), cut);
}

TEST_F(SeeThroughLabelPicture, TheListDimsTheNamesOfSeeThroughStructures) {
    app->requests().ShowListMode();
    QTreeWidgetItem* item = app->selectionWindow()->ItemFor(Entry("Heart"));
    ASSERT_NE(item, nullptr);
    // The plain brush is kept to compare against after the toggle.
    const QBrush plain = item->foreground(0);
    EXPECT_FALSE(item->font(0).italic());
    // The SeeThrough command toggles: this call turns it on, and the later one turns it off.
    app->requests().RunStructureCommand(StructureCommand::SeeThrough, Entry("Heart"));
    EXPECT_TRUE(item->font(0).italic());
    EXPECT_NE(item->foreground(0), plain);
    EXPECT_EQ(item->checkState(0), Qt::Checked) << "still shown";
    // A list filled anew shows it too.
    app->requests().SearchStructures(QStringLiteral("heart"));
    // The search refills the list, so the item is looked up again rather than reused.
    item = app->selectionWindow()->ItemFor(Entry("Heart"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->font(0).italic());
    app->requests().RunStructureCommand(StructureCommand::SeeThrough, Entry("Heart"));
    EXPECT_FALSE(item->font(0).italic());
    EXPECT_EQ(item->foreground(0), plain);
}

TEST_F(SeeThroughLabelPicture, ALabelAskedForInTheViewSitsWhereThePointerWas) {
    const QPoint point = PointOverListedStructure();
    RenderSceneNode* node = app->view()->Pick(point);
    ASSERT_NE(node, nullptr);
    ISelectionNode* entry = EntryOf(node);
    // When the right click opens the context menu, MenuAnswer picks its "Label" entry.
    test::MenuAnswer answer("Label");
    QTest::mouseClick(app->view(), Qt::RightButton, {}, point);
    Settle();
    ASSERT_EQ(app->labels().Labels().size(), 1u);
    // The label's anchor is projected back to the screen with the view's own perspective.
    const std::optional<ScreenPoint> at = ProjectToScreen(
        app->view()->Perspective(QSizeF(app->view()->size())), app->labels().Labels()[0].anchor);
    ASSERT_TRUE(at.has_value());
    // Expected at the pixel's centre (+0.5), within 0.05 pixel.
    EXPECT_NEAR(at->x, point.x() + 0.5f, 0.05f);
    EXPECT_NEAR(at->y, point.y() + 0.5f, 0.05f);
    // From the list (no point), at the structure's centre; the label stays one.
    app->requests().RunStructureCommand(StructureCommand::Label, entry);
    // A second label for the same structure does not add one, even when it is placed differently.
    ASSERT_EQ(app->labels().Labels().size(), 1u);
}

TEST_F(SeeThroughLabelPicture, APictureShowsTheBodyCutAsTheViewShowsIt) {
    // Turns on the cut and opens the section view.
    app->OnCommand(CmdCut3D);
    Settle();
    ASSERT_TRUE(app->view()->CurrentCut()) << "the cut is on and the section view open";
    const QSize size(160, 120);
    // Both pictures have the same size and options, so only the cut changes between them.
    const QImage cut = app->pictureFiles().Picture(size, false);
    app->view()->SetCut3D(false);
    const QImage whole = app->pictureFiles().Picture(size, false);
    ASSERT_FALSE(cut.isNull());
    ASSERT_FALSE(whole.isNull());
    int differing = 0;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            differing += cut.pixel(x, y) != whole.pixel(x, y) ? 1 : 0;
    }
    // More than 2% of the pixels must differ: 160 × 120 / 50 = 384.
    EXPECT_GT(differing, size.width() * size.height() / 50) << "the cut body differs from the whole one";
}

TEST_F(SeeThroughLabelPicture, SavePictureWritesTheViewAtTheChosenScale) {
    test::TempDir folder;
    const QString path = QString::fromStdString(folder.File("view.png"));
    // The dialog and the file work in device pixels: the logical size times the pixel ratio.
    const QSize device = app->view()->size() * app->view()->devicePixelRatioF();

    // Cancelled: nothing written, nothing said.
    chooser.pictureAnswer = {};
    app->OnCommand(CmdSavePicture);
    // Even a cancelled dialog was offered the view's device size.
    EXPECT_EQ(chooser.askedViewSize, device);
    EXPECT_FALSE(QFile::exists(path));

    // Scale 2 with the background option set, which the transparency check below confirms.
    chooser.pictureAnswer = {path, 2, true};
    app->OnCommand(CmdSavePicture);
    EXPECT_TRUE(sink.messages.empty());
    const QImage picture(path);
    // Scale 2 doubles both sides of the device size.
    ASSERT_EQ(picture.size(), device * 2);
    EXPECT_EQ(qAlpha(picture.pixel(1, 1)), 0) << "transparent background";

    // A place that cannot be written: a message naming the file, the earlier picture untouched.
    chooser.pictureAnswer = {QString::fromStdString(folder.File("missing/view.png")), 1, false};
    // The folder "missing" does not exist, so writing fails.
    app->OnCommand(CmdSavePicture);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_NE(sink.messages[0].text.find("missing/view.png"), std::string::npos) << sink.messages[0].text;
    // The earlier file still has its scale-2 size.
    EXPECT_EQ(QImage(path).size(), device * 2);

    // Each dialog started with the choices of the last picture; a cancelled one changed nothing.
    chooser.pictureAnswer = {};
    app->OnCommand(CmdSavePicture);
    // Trace: the first dialog starts from {1, false}. The cancel keeps {1, false}. The scale-2
    // save gives {2, true}. The failed save, chosen as {1, false}, still becomes the starting
    // choice.
    EXPECT_EQ(chooser.pictureStarts,
              (std::vector<PictureOptions>{{1, false}, {1, false}, {2, true}, {1, false}}));
}

} // namespace
} // namespace torsanel
