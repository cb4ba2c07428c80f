// Visibility sets through the main window: every failure to load or save is a message naming the file
// and the reason, a set of another model is refused, and one that names only part of this model says
// how much of it was not found.
#include "ApplicationFixture.h"

#include "app/CommandIds.h"
#include "app/MainWindow.h"
#include "app/StatusLine.h"
#include "commands/StructureCommand.h"
#include "panes/structures/SelectionNodeWindow.h"
#include "panes/view3d/OpenGLWindow.h"
#include "scene/RenderSceneNode.h"
#include "selection/SceneNameIndex.h"
#include "support/TempDir.h"

#include <QAction>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace torsanel {
namespace {

using test::ApplicationTest;
using test::kSampleDir;
using test::Settle;

// The first line every valid set in these tests begins with, ending in "\r\n" as each name line
// does. A file whose first line says "2" instead is refused, as the "another header" case shows.
const std::string kHeader = "Torsanel Visibility Set 1\r\n";

// Binary mode keeps each "\r\n" and the embedded zero bytes of the garbage case exactly as given.
// The stream is a temporary that closes at the end of the statement, so the file is complete
// before any load reads it.
void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class VisibilitySetCommandTest : public ApplicationTest {
  protected:
    // Every test picks its structures as names[0], names[1] and names[2]. Sorting makes those
    // picks the same on every run, and the size check guarantees that all three exist.
    void SetUp() override {
        Start(kSampleDir);
        ASSERT_TRUE(started);
        SceneNameIndex(*app->scene()).ForEach([this](RenderSceneNode* node) {
            names.push_back(node->Name());
        });
        std::sort(names.begin(), names.end());
        ASSERT_GE(names.size(), 3u);
    }

    // The visible flag of every render node.
    std::vector<bool> Flags() const {
        std::vector<bool> flags;
        for (RenderSceneNode* node : test::RenderNodes(*app->scene()))
            flags.push_back(node->visible);
        return flags;
    }

    // Whether the render node of that name is shown; false when there is none.
    bool Shown(const std::string& name) const {
        const RenderSceneNode* node = SceneNameIndex(*app->scene()).Find(name);
        return node && node->visible;
    }

    // The chooser's answer is set before the command fires, so the command's file prompt returns
    // this path with no user input. Settle lets queued events run, so messages, flags and the
    // status line are final before the caller checks them.
    void LoadThroughTheMenu(const std::string& path) {
        chooser.loadAnswer = QString::fromStdString(path);
        app->mainWindow()->FindCommand(CmdLoadVisibleSet)->trigger();
        Settle();
    }

    // Holds every file a test writes, plus the directory that stands in for an unreadable set.
    test::TempDir folder;
    std::vector<std::string> names;
};

TEST_F(VisibilitySetCommandTest, AFileThatCannotBeLoadedIsReportedAndChangesNothing) {
    // Something hidden and something selected, so that a load that went ahead would show.
    if (RenderSceneNode* node = SceneNameIndex(*app->scene()).Find(names[0]))
        node->visible = false;
    // Redraws so the view matches the changed flag before the click below picks a structure.
    app->requests().RedrawAll();
    const QPoint at = PointOverListedStructure();
    QTest::mouseClick(app->view(), Qt::LeftButton, {}, at);
    Settle();
    ISelectionNode* selected = app->selection().Last();
    ASSERT_NE(selected, nullptr);

    struct Case {
        const char* what;
        std::string file;
        const char* reason;
    };
    // A directory with a set's file name, which the "unreadable" case loads in place of a file.
    std::filesystem::create_directory(folder.File("folder.tnvs"));
    // "empty" and "missing" both carry no bytes, but only "empty" is written to disk. A set naming
    // only structures that are not in this model is refused outright, rather than loaded with
    // everything reported as not found.
    const Case cases[] = {
        {"empty", "", "it is not a Torsanel visibility set"},
        {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0", 10), "it is not a Torsanel visibility set"},
        {"another header", "Torsanel Visibility Set 2\r\n" + names[1] + "\r\n",
         "it is not a Torsanel visibility set"},
        {"another model", kHeader + "femur\r\ntibia\r\nfibula\r\n", "it names no structure of this model"},
        {"unreadable", "", "it is a folder, not a file"},
        {"missing", "", "No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string path = folder.File(std::string(c.what) + ".tnvs");
        // Three kinds of path: the directory for "unreadable", no file at all for "missing", and a
        // freshly written file for every other case.
        if (std::string(c.what) == "unreadable")
            path = folder.File("folder.tnvs");
        else if (std::string(c.what) != "missing")
            Write(path, c.file);
        const std::vector<bool> before = Flags();
        // Cleared before each load, so the single message checked below can only come from this
        // load.
        sink.messages.clear();

        LoadThroughTheMenu(path);

        ASSERT_EQ(sink.messages.size(), 1u);
        EXPECT_EQ(sink.messages[0].text, "Failed to load visibility set " + path + ": " + c.reason);
        EXPECT_EQ(Flags(), before);
        EXPECT_EQ(app->selection().Last(), selected) << "a refused set leaves the selection too";
    }
}

// The file has four unknown lines, femur, tibia, fibula and tibia again, yet the expected count is
// 3. A repeated unknown name is therefore counted once.
TEST_F(VisibilitySetCommandTest, ASetNamingPartOfTheModelLoadsAndSaysHowMuchWasNotFound) {
    const std::string path = folder.File("part.tnvs");
    Write(path, kHeader + names[0] + "\r\nfemur\r\n" + names[1] + "\r\ntibia\r\nfibula\r\ntibia\r\n");
    LoadThroughTheMenu(path);
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_TRUE(Shown(names[0]));
    EXPECT_TRUE(Shown(names[1]));
    // names[2] is not in the set, so the load hides it.
    EXPECT_FALSE(Shown(names[2]));
    EXPECT_EQ(app->statusLine()->GetText().toStdString(),
              "Loaded part.tnvs: 3 names were not found in this model");

    // One unknown name gives the singular "1 name was" wording.
    Write(path, kHeader + names[2] + "\r\nfemur\r\n");
    LoadThroughTheMenu(path);
    EXPECT_EQ(app->statusLine()->GetText().toStdString(),
              "Loaded part.tnvs: 1 name was not found in this model");
    EXPECT_TRUE(Shown(names[2]));
    // names[0] was shown by the previous set but is hidden now, so a load replaces what is shown
    // rather than adding to it.
    EXPECT_FALSE(Shown(names[0]));

    // A set the model has every name of leaves no word of the last one behind.
    Write(path, kHeader + names[0] + "\r\n");
    LoadThroughTheMenu(path);
    // With no unknown names, the status line is emptied rather than left showing the earlier
    // count.
    EXPECT_EQ(app->statusLine()->GetText().toStdString(), "");
    EXPECT_TRUE(Shown(names[0]));
}

TEST_F(VisibilitySetCommandTest, ASetSaysWhatIsShownAndLeavesSeeThroughAsItWas) {
    // Looks the node up afresh on each call.
    const auto node = [this](const std::string& name) { return SceneNameIndex(*app->scene()).Find(name); };
    for (const std::string& name : {names[0], names[1]})
        node(name)->seeThrough = true;
    const std::string path = folder.File("two.tnvs");
    // names[0] is faded and in the set. names[1] is faded and left out. names[2] is solid and in
    // the set.
    Write(path, kHeader + names[0] + "\r\n" + names[2] + "\r\n");
    LoadThroughTheMenu(path);
    ASSERT_TRUE(sink.messages.empty());
    EXPECT_TRUE(Shown(names[0]));
    EXPECT_TRUE(node(names[0])->seeThrough) << "shown by the set, still faded";
    EXPECT_FALSE(Shown(names[1])) << "a faded structure the set leaves out is hidden";
    EXPECT_TRUE(node(names[1])->seeThrough);
    // Being shown by the set does not make a structure faded.
    EXPECT_FALSE(node(names[2])->seeThrough);
    // Show All shows everything solid, as always.
    app->requests().RunStructureCommand(StructureCommand::ShowAll, nullptr);
    EXPECT_TRUE(Shown(names[1]));
    EXPECT_FALSE(node(names[0])->seeThrough);
    EXPECT_FALSE(node(names[1])->seeThrough);
}

// The folder in the path does not exist, so the save fails with the system's reason.
TEST_F(VisibilitySetCommandTest, ASaveThatCannotBeWrittenIsReported) {
    const std::string path = folder.File("no such folder/mine.tnvs");
    chooser.saveAnswer = QString::fromStdString(path);
    app->mainWindow()->FindCommand(CmdSaveVisibleSet)->trigger();
    Settle();
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, "Failed to save visibility set " + path + ": No such file or directory");
    EXPECT_EQ(sink.messages[0].title, "Torsanel");
}

} // namespace
} // namespace torsanel
