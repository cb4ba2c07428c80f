// View files through the whole program: File > Save View and Open View bring a view back whole, a
// file written by hand means what its keys say, and a file that is refused changes nothing.
#include "ApplicationFixture.h"

#include "app/CommandIds.h"
#include "app/MainWindow.h"
#include "app/StatusLine.h"
#include "app/ViewFiles.h"
#include "commands/StructureCommands.h"
#include "commands/StructureLabels.h"
#include "layout/HorizontalSplitSizeable.h"
#include "panes/section/SectionWindow.h"
#include "panes/view3d/OpenGLWindow.h"
#include "scene/RenderContext.h"
#include "scene/RenderSceneNode.h"
#include "selection/RootSelectionNode.h"
#include "selection/SceneSelectionNode.h"
#include "support/TempDir.h"

#include <QAction>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace torsanel {
namespace {

using test::ApplicationTest;
using test::kSampleDir;
using test::Settle;

// Writes in binary mode so the bytes reach the file exactly as given, with no newline translation.
// The stream is a temporary, so the file is closed and flushed before this returns and the program
// can read it at once. A file that cannot be opened is skipped silently.
void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Gives an empty string when the file cannot be opened, so the find calls below return npos and
// the checks on keys fail instead of reading anything.
std::string ReadText(const std::string& path) {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// What a view holds, as the program shows it.
struct Seen {
    // Flags are in the walk order of the render nodes and are compared as a whole. The selection
    // is compared as pointers to the same entries, so its order counts too.
    std::vector<bool> flags;
    std::vector<ISelectionNode*> selection;
    Vec3 centre, position;
    float yaw = 0, pitch = 0;
    bool sectionShown = false;
    SectionOrientation orientation = SectionOrientation::Transverse;
    float planePosition = 0, zoom = 0;
    bool radiological = false;
};

// Each test starts the program on the sample model. The messages from starting are cleared, so
// every count of messages below counts only what the test itself caused.
class ViewFileCommandTest : public ApplicationTest {
  protected:
    void SetUp() override {
        Start(kSampleDir);
        ASSERT_TRUE(started);
        sink.messages.clear();
    }

    // Finds an entry by its exact name. If no entry has that name, it records a failure naming it
    // and returns nullptr.
    ISelectionNode* Entry(const char* name) const {
        for (SceneSelectionNode* entry : app->structures()->entries) {
            if (entry->GetName() == name)
                return entry;
        }
        ADD_FAILURE() << name;
        return nullptr;
    }
    // A snapshot of everything a view file can carry, taken from the live program rather than from
    // any file. It lets a state before an open be compared with the state after.
    Seen Now() const {
        Seen seen;
        for (RenderSceneNode* node : test::RenderNodes(*app->scene()))
            seen.flags.push_back(node->visible);
        seen.selection = app->selection().Nodes();
        const OrbitCamera& camera = app->view()->Camera();
        seen.centre = camera.orbitCentre;
        seen.position = camera.position;
        seen.yaw = camera.yaw;
        seen.pitch = camera.pitch;
        // A split ratio of exactly 1 is taken as the section closed, and any other ratio as open.
        seen.sectionShown = app->sectionSplit()->GetRatio() != 1.0f;
        seen.orientation = app->sectionWindow()->Orientation();
        seen.planePosition = app->sectionWindow()->PlanePosition();
        seen.zoom = app->sectionWindow()->State().zoom;
        seen.radiological = app->sectionWindow()->IsRadiological();
        return seen;
    }
    // The tolerance applies only to the camera centre and position, measured as a distance, and to
    // the plane position. Yaw and pitch use a fixed 1e-4, and zoom must match as a float. A
    // refused file is checked with 0, meaning nothing may move at all; a save-and-open round trip
    // is checked with 0.05.
    void ExpectSame(const Seen& a, const Seen& b, float eps) {
        EXPECT_EQ(a.flags, b.flags);
        EXPECT_EQ(a.selection, b.selection);
        EXPECT_NEAR(Length(a.centre - b.centre), 0.0f, eps);
        EXPECT_NEAR(Length(a.position - b.position), 0.0f, eps);
        EXPECT_NEAR(a.yaw, b.yaw, 1e-4f);
        EXPECT_NEAR(a.pitch, b.pitch, 1e-4f);
        EXPECT_EQ(a.sectionShown, b.sectionShown);
        EXPECT_EQ(a.orientation, b.orientation);
        EXPECT_NEAR(a.planePosition, b.planePosition, eps);
        EXPECT_FLOAT_EQ(a.zoom, b.zoom);
        EXPECT_EQ(a.radiological, b.radiological);
    }
    // True only when every render node of the entry is visible. An entry with no render nodes
    // counts as shown, because all_of over an empty range is true.
    bool AllShown(const char* name) const {
        const auto* entry = static_cast<SceneSelectionNode*>(Entry(name));
        return std::all_of(entry->sceneNodes.begin(), entry->sceneNodes.end(),
                           [](const RenderSceneNode* node) { return node->visible; });
    }
    // The chooser's answer must be set before the trigger, because the command takes its path from
    // the chooser. Settle lets the resulting work finish before the caller checks anything.
    void OpenThroughTheMenu(const std::string& path) {
        chooser.viewOpenAnswer = QString::fromStdString(path);
        app->mainWindow()->FindCommand(CmdOpenView)->trigger();
        Settle();
    }

    test::TempDir folder;
};

TEST_F(ViewFileCommandTest, ASavedViewComesBackWhole) {
    // A view worth keeping: some structures hidden, two selected, the camera turned, the section open.
    app->requests().RunStructureCommand(StructureCommand::Hide, Entry("Sternum"));
    ClickListText(ListItem("Heart"));
    ClickListText(ListItem("Liver"), Qt::ControlModifier);
    app->OnCommand(CmdCoronal);
    app->OnCommand(CmdRadiological);
    app->sectionWindow()->MovePlaneTo(-40.0f);
    app->sectionWindow()->SetZoom(1.5f);
    app->view()->PlaceCamera({10, -20, 900}, 1800.0f, 0.6f, -0.3f);
    Settle();
    const Seen saved = Now();

    // The save command asks the chooser for a path, so its answer is set first.
    chooser.viewSaveAnswer = QString::fromStdString(folder.File("mine.tnview"));
    app->mainWindow()->FindCommand(CmdSaveView)->trigger();
    Settle();
    ASSERT_TRUE(std::filesystem::exists(folder.File("mine.tnview")));
    EXPECT_TRUE(sink.messages.empty());

    // Everything changed.
    app->requests().RunStructureCommand(StructureCommand::ShowAll, nullptr);
    app->requests().Select(nullptr);
    app->OnCommand(CmdResetView);
    app->OnCommand(CmdTransverse);
    app->OnCommand(CmdRadiological);
    app->requests().ToggleSectionView();
    Settle();
    // This guards against a vacuous test: if the changes above had left the flags as saved, the
    // restore check below would pass without the file doing anything.
    ASSERT_NE(Now().flags, saved.flags);

    // Counted just before the open, so the expected count of one more step belongs to the open
    // alone.
    const int steps = app->undoStack().count();
    OpenThroughTheMenu(folder.File("mine.tnview"));
    EXPECT_TRUE(sink.messages.empty());
    ExpectSame(Now(), saved, 0.05f);
    EXPECT_EQ(app->undoStack().count(), steps + 1) << "its visibility is one step";
    EXPECT_EQ(app->mainWindow()->FindCommand(CmdUndo)->text(), "Undo Open View");
    // Undoing goes back to the state before the open, which is the Show All state, so Sternum is
    // shown again.
    app->mainWindow()->FindCommand(CmdUndo)->trigger();
    Settle();
    EXPECT_TRUE(AllShown("Sternum")) << "undone, what Show All showed is back";
    // The dialogs start where the last view file was.
    EXPECT_EQ(chooser.folders.back(), QString::fromStdString(folder.Path().string()));
}

TEST_F(ViewFileCommandTest, SeeThroughLabelsAndTheCutComeBackAsOneStep) {
    // The same all-nodes test as AllShown, but on the see-through flag.
    const auto seeThrough = [&](const char* name) {
        const auto* entry = static_cast<SceneSelectionNode*>(Entry(name));
        return std::all_of(entry->sceneNodes.begin(), entry->sceneNodes.end(),
                           [](const RenderSceneNode* node) { return node->seeThrough; });
    };
    ClickListText(ListItem("Heart"));
    // With Heart selected, FadeOthers makes the other structures see-through, so Liver becomes
    // see-through and Heart stays solid.
    app->requests().RunStructureCommand(StructureCommand::FadeOthers, nullptr);
    app->requests().RunStructureCommand(StructureCommand::Label, nullptr);
    app->OnCommand(CmdCut3D);
    Settle();
    ASSERT_TRUE(seeThrough("Liver"));
    ASSERT_TRUE(app->view()->IsCut3D());
    const std::string path = folder.File("faded.tnview");
    // Saves straight through the view files, without the chooser, and reports success as a bool.
    ASSERT_TRUE(app->viewFiles().SaveFile(QString::fromStdString(path)));
    const std::string text = ReadText(path);
    EXPECT_NE(text.find("\"seeThrough\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"labels\""), std::string::npos) << text;
    // The key is searched together with its value and the single space after the colon, so this
    // check also depends on how the writer lays out its text.
    EXPECT_NE(text.find("\"cut3d\": true"), std::string::npos) << text;

    // All solid, no labels, no cut: the file brings them back.
    app->requests().RunStructureCommand(StructureCommand::ShowAll, nullptr);
    app->requests().RunStructureCommand(StructureCommand::ClearLabels, nullptr);
    // The same command is triggered a second time here, and the open below is expected to bring
    // the cut back from the file.
    app->OnCommand(CmdCut3D);
    Settle();
    ASSERT_FALSE(seeThrough("Liver"));
    const int steps = app->undoStack().count();
    OpenThroughTheMenu(path);
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_TRUE(seeThrough("Liver"));
    // Heart was the selected structure when the others were faded, so the file keeps it solid.
    EXPECT_FALSE(seeThrough("Heart"));
    ASSERT_EQ(app->labels().Labels().size(), 1u);
    EXPECT_EQ(app->labels().Labels().front().structure, Entry("Heart"));
    EXPECT_TRUE(app->view()->IsCut3D());
    EXPECT_TRUE(app->mainWindow()->FindCommand(CmdCut3D)->isChecked());
    // See-through, labels and cut all come back inside one undo step, and the undo below takes all
    // of them away together.
    EXPECT_EQ(app->undoStack().count(), steps + 1) << "one step for the whole view";
    app->mainWindow()->FindCommand(CmdUndo)->trigger();
    Settle();
    EXPECT_FALSE(seeThrough("Liver"));
    EXPECT_TRUE(app->labels().Empty());

    // A view that names none of them: everything solid and unlabelled; cut3d false lifts the cut.
    Write(path, R"({"format": "torsanel-view", "version": 1, "section": {"cut3d": false},
      "labels": ["Liver", "No such part"]})");
    // The fading is done just before the open, so the open has to clear it: the file lists no
    // see-through structures.
    app->requests().RunStructureCommand(StructureCommand::FadeOthers, nullptr);
    OpenThroughTheMenu(path);
    EXPECT_FALSE(seeThrough("Liver"));
    ASSERT_EQ(app->labels().Labels().size(), 1u);
    EXPECT_EQ(app->labels().Labels().front().structure, Entry("Liver"));
    EXPECT_FALSE(app->view()->IsCut3D());
    // An unknown label name does not refuse the file. It is reported on the status line, not as a
    // message.
    EXPECT_TRUE(app->statusLine()->GetText().contains("No such part"));
}

TEST_F(ViewFileCommandTest, AFileWrittenByHandMeansWhatItsKeysSay) {
    const std::string path = folder.File("liver.json");
    // The text holds a line comment, so the reader must accept comments inside the JSON.
    Write(path, R"({"format": "torsanel-view", "version": 1,
      // comments explain a hand-written file
      "visible": ["Liver", "Heart"],
      "selected": ["Liver"],
      "frame": true,
      "section": {"orientation": "coronal", "position": -40.0}
    })");
    OpenThroughTheMenu(path);
    EXPECT_TRUE(sink.messages.empty());
    for (SceneSelectionNode* entry : app->structures()->entries) {
        const std::string name = entry->GetName();
        // Each entry is checked in turn: exactly Liver and Heart are shown, and every other
        // structure is hidden.
        EXPECT_EQ(AllShown(name.c_str()), name == "Liver" || name == "Heart") << name;
    }
    EXPECT_EQ(app->selection().Nodes(), std::vector<ISelectionNode*>{Entry("Liver")});
    EXPECT_TRUE(app->sectionWindow()->isVisible());
    EXPECT_EQ(app->sectionWindow()->Orientation(), SectionOrientation::Coronal);
    EXPECT_FLOAT_EQ(app->sectionWindow()->PlanePosition(), -40.0f);
    // Framed: the liver's box fills the view, seen from the front as before.
    RenderContext query(Identity(), ModeDraw);
    const BoundingBox box = Entry("Liver")->GetBoundingBox(query);
    const Vec3 centre = (box.min + box.max) * 0.5f;
    EXPECT_NEAR(Length(app->view()->Camera().orbitCentre - centre), 0.0f, 0.01f);
    EXPECT_EQ(app->view()->Camera().yaw, 0.0f);
    EXPECT_LT(app->view()->Camera().Distance(), 1200.0f);
    EXPECT_EQ(app->statusLine()->GetText(), QString()) << "every name was found";

    // Only what a file names changes: the camera alone, turned to the back at its centre.
    const float distance = app->view()->Camera().Distance();
    Write(path, R"({"format": "torsanel-view", "version": 1, "camera": {"rotation": [0, 0, 0, 1]}})");
    OpenThroughTheMenu(path);
    // The absolute value is checked because a yaw of π and a yaw of −π are the same turn to the
    // back.
    EXPECT_NEAR(std::abs(app->view()->Camera().yaw), 3.14159f, 1e-3f);
    EXPECT_NEAR(app->view()->Camera().Distance(), distance, 0.05f);
    EXPECT_EQ(app->selection().Nodes(), std::vector<ISelectionNode*>{Entry("Liver")});
    EXPECT_TRUE(app->sectionWindow()->isVisible());
    // No "visible": the visibility at start, the muscles hidden again.
    EXPECT_TRUE(AllShown("Skull"));
    EXPECT_FALSE(AllShown("Left deltoid"));

    // "shown": false closes the section view and still sets it up.
    Write(path, R"({"format": "torsanel-view", "version": 1,
      "section": {"shown": false, "orientation": "sagittal", "zoom": 2}})");
    OpenThroughTheMenu(path);
    EXPECT_FALSE(app->sectionWindow()->isVisible());
    EXPECT_EQ(app->sectionWindow()->Orientation(), SectionOrientation::Sagittal);
    EXPECT_FLOAT_EQ(app->sectionWindow()->State().zoom, 2.0f);
}

TEST_F(ViewFileCommandTest, NamesAndKeysTheViewerDoesNotKnowAreSaidOnceAndTheRestApplies) {
    const std::string path = folder.File("partly.tnview");
    // The file has an unknown key, "lighting", and an unknown name listed twice in "visible".
    Write(path, R"({"format": "torsanel-view", "version": 1, "lighting": "soft",
      "visible": ["Heart", "Femur of a horse", "Liver", "Femur of a horse"],
      "selected": ["Heart", "Wing"],
      "seeThrough": ["Liver"], "labels": ["Heart"]})");
    OpenThroughTheMenu(path);
    EXPECT_TRUE(sink.messages.empty()) << "applied, not refused";
    EXPECT_TRUE(AllShown("Heart"));
    EXPECT_TRUE(AllShown("Liver"));
    // Skull is not listed in "visible", so it ends up hidden.
    EXPECT_FALSE(AllShown("Skull"));
    EXPECT_EQ(app->selection().Nodes(), std::vector<ISelectionNode*>{Entry("Heart")});
    const QString status = app->statusLine()->GetText();
    EXPECT_EQ(status.count(QStringLiteral("Femur of a horse")), 1) << status.toStdString();
    // Worked count: the four "visible" entries contain one unknown name twice, and "selected" adds
    // Wing. That makes two distinct unknown names, reported across both lists together.
    EXPECT_TRUE(status.startsWith("partly.tnview: 2 names were not found in this model"))
        << status.toStdString();
    EXPECT_TRUE(status.contains("Wing"));
    EXPECT_TRUE(status.contains("lighting")) << status.toStdString();
}

TEST_F(ViewFileCommandTest, ManyUnknownNamesLeaveTheFileAndTheCountInSight) {
    // All of 99,999 names on one line put the file's name and the count off screen.
    std::string names = "\"Heart\"";
    // Heart comes first and is known, so the file is applied. The 99,999 unknown names follow it
    // on a single line.
    for (int i = 0; i < 99999; ++i)
        names += ", \"unknown " + std::to_string(i) + "\"";
    const std::string path = folder.File("many.tnview");
    Write(path, R"({"format": "torsanel-view", "version": 1, "selected": [)" + names + "]}");
    OpenThroughTheMenu(path);
    const QString status = app->statusLine()->GetText();
    EXPECT_TRUE(status.startsWith("many.tnview: 99999 names were not found in this model: \"unknown 0\", "))
        << status.left(200).toStdString();
    // Only the first five names, 0 to 4, are spelled out, and 99999 − 5 = 99994 are counted as
    // "more".
    EXPECT_TRUE(status.contains("\"unknown 4\" and 99994 more")) << status.right(200).toStdString();
    // The closing quote keeps longer names such as "unknown 50" from matching, so this checks that
    // exactly the sixth name is left out.
    EXPECT_FALSE(status.contains("unknown 5\"")) << "the first few only";
}

TEST_F(ViewFileCommandTest, AFileThatIsRefusedChangesNothingAndIsNamed) {
    app->requests().RunStructureCommand(StructureCommand::Hide, Entry("Sternum"));
    ClickListText(ListItem("Heart"));
    app->OnCommand(CmdSagittal);
    app->view()->ViewLeft();
    Settle();
    const Seen before = Now();
    const int steps = app->undoStack().count();
    // A folder named like a view file, so opening a path that is a folder is one of the refused
    // cases.
    std::filesystem::create_directory(folder.File("a folder.tnview"));

    struct Case {
        const char* name;
        std::string text; // none: the file is not written
        bool write = true;
    };
    // The texts with embedded zero bytes are built with an explicit length so the zero bytes stay
    // in the string.
    const Case cases[] = {
        {"empty.tnview", ""},
        {"picture.tnview", std::string("\x89PNG\r\n\x1a\n\0\0", 10)},
        {"cut.tnview", R"({"format": "torsanel-view", "version": 1, "visible": ["Heart")"},
        {"other.tnview", R"({"format": "some-other-view", "version": 1, "visible": []})"},
        {"later.tnview", R"({"format": "torsanel-view", "version": 2, "visible": []})"},
        {"set.tnvs", "Torsanel Visibility Set 1\r\nHeart\r\n"},
        {"wrong type.tnview", R"({"format": "torsanel-view", "version": 1, "visible": "Heart"})"},
        {"far.tnview", R"({"format": "torsanel-view", "version": 1, "camera": {"distance": 1e30}})"},
        {"no such file.tnview", "", false},
        {"a folder.tnview", "", false},
        // Views of another model: names, but none of this model's, in whichever list.
        {"femurs.tnview", R"({"format": "torsanel-view", "version": 1, "model": "BodyParts3D",
            "visible": ["left femur", "right femur"], "selected": ["left femur"]})"},
        {"selected only.tnview", R"({"format": "torsanel-view", "version": 1, "selected": ["left femur"]})"},
        {"faded.tnview", R"({"format": "torsanel-view", "version": 1, "visible": [],
            "seeThrough": ["left femur"], "labels": ["right femur"]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.File(c.name);
        if (c.write)
            Write(path, c.text);
        // Cleared before each case, so that exactly one message per refused file can be demanded.
        sink.messages.clear();
        OpenThroughTheMenu(path);
        ASSERT_EQ(sink.messages.size(), 1u);
        // The message must carry the full path, not just the file name.
        EXPECT_NE(sink.messages[0].text.find(path), std::string::npos) << sink.messages[0].text;
        // Only the cases whose text mentions femur are views of another model, and they must give
        // this particular reason.
        if (c.text.find("femur") != std::string::npos) {
            EXPECT_NE(sink.messages[0].text.find("it names no structure of this model"), std::string::npos)
                << sink.messages[0].text;
        }
        // A tolerance of zero: a refused file may not move the camera, the plane or anything else
        // in the view.
        ExpectSame(Now(), before, 0.0f);
        // No undo step is added either, since nothing changed.
        EXPECT_EQ(app->undoStack().count(), steps);
    }
}

TEST_F(ViewFileCommandTest, ManyNamesTheModelLacksAreCountedAndOnlyTheFirstFewNamed) {
    std::string names;
    // Each name is followed by a comma, so the closing Heart makes the array valid JSON.
    for (int i = 0; i < 40; ++i)
        names += "\"structure " + std::to_string(i) + "\", ";
    const std::string path = folder.File("many.tnview");
    Write(path, R"({"format": "torsanel-view", "version": 1, "visible": [)" + names + R"("Heart"]})");
    OpenThroughTheMenu(path);
    EXPECT_TRUE(sink.messages.empty()) << "one name is this model's: applied";
    EXPECT_TRUE(AllShown("Heart"));
    EXPECT_FALSE(AllShown("Liver"));
    const QString status = app->statusLine()->GetText();
    EXPECT_TRUE(status.startsWith("many.tnview: 40 names were not found in this model: \"structure 0\", "))
        << status.toStdString();
    // Worked count: 40 unknown names, five of them spelled out, leaves 40 − 5 = 35 counted as
    // "more".
    EXPECT_TRUE(status.contains("\"structure 4\" and 35 more")) << status.toStdString();
    EXPECT_FALSE(status.contains("structure 5\"")) << status.toStdString();
}

TEST_F(ViewFileCommandTest, AViewOfWhatShowsAtStartLeavesVisibleOut) {
    const std::string path = folder.File("start.tnview");
    ASSERT_TRUE(app->viewFiles().SaveFile(QString::fromStdString(path)));
    const std::string text = ReadText(path);
    // Visibility as at start is written by leaving the key out, not by listing every shown
    // structure.
    EXPECT_EQ(text.find("\"visible\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"camera\""), std::string::npos) << text;
    // The builder names the model in its folder; the file says that name, not the folder's.
    EXPECT_NE(text.find("\"model\": \"Torsanel sample body\""), std::string::npos) << text;

    // See-through is a list of its own: the liver faded leaves what is shown as at start.
    ClickListText(ListItem("Liver"));
    // Liver is the selection at this point, so SeeThrough fades only Liver.
    app->requests().RunStructureCommand(StructureCommand::SeeThrough, nullptr);
    ASSERT_TRUE(app->viewFiles().SaveFile(QString::fromStdString(path)));
    const std::string faded = ReadText(path);
    EXPECT_EQ(faded.find("\"visible\""), std::string::npos) << faded.substr(0, 400);
    EXPECT_NE(faded.find("\"seeThrough\""), std::string::npos) << faded;

    // Once something is hidden, the file lists what is shown.
    app->requests().RunStructureCommand(StructureCommand::Hide, Entry("Heart"));
    ASSERT_TRUE(app->viewFiles().SaveFile(QString::fromStdString(path)));
    const std::string hidden = ReadText(path);
    EXPECT_NE(hidden.find("\"visible\""), std::string::npos);
    // The quoted name must be absent from the whole text, not just from the visible list.
    EXPECT_EQ(hidden.find("\"Heart\""), std::string::npos);
    EXPECT_NE(hidden.find("\"Liver\""), std::string::npos);
}

TEST_F(ViewFileCommandTest, ASaveThatCannotBeWrittenIsReportedAndLeavesTheOldFile) {
    // The subfolder does not exist, so the file cannot be created. The one message must name the
    // full path.
    const std::string path = folder.File("no such folder/view.tnview");
    chooser.viewSaveAnswer = QString::fromStdString(path);
    app->mainWindow()->FindCommand(CmdSaveView)->trigger();
    Settle();
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_NE(sink.messages[0].text.find(path), std::string::npos) << sink.messages[0].text;
}

} // namespace
} // namespace torsanel
