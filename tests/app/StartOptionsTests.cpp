#include "app/DataDirectory.h"
#include "app/StartOptions.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace torsanel {
namespace {

TEST(StartOptions, ReadsTheCommandLine) {
    struct Case {
        QStringList arguments;
        QString dataDirectory, screenshot, visibilitySet;
        bool help;
        bool error;
    };
    const Case cases[] = {
        {{"torsanel"}, "", "", "", false, false},
        {{"torsanel", "--data-dir", "/m"}, "/m", "", "", false, false},
        {{"torsanel", "--data-dir=/m", "--screenshot", "a.png"}, "/m", "a.png", "", false, false},
        {{"torsanel", "--set", "mine.tnvs", "--screenshot", "a.png"}, "", "a.png", "mine.tnvs", false, false},
        {{"torsanel", "--set=/sets/lungs.tnvs"}, "", "", "/sets/lungs.tnvs", false, false},
        {{"torsanel", "--help"}, "", "", "", true, false},
        {{"torsanel", "-h"}, "", "", "", true, false},
        {{"torsanel", "--bogus"}, "", "", "", false, true},
        {{"torsanel", "model.TND"}, "", "", "", false, true},
        {{"torsanel", "--data-dir"}, "", "", "", false, true},
        {{"torsanel", "--screenshot="}, "", "", "", false, true},
        {{"torsanel", "--set"}, "", "", "", false, true},
        {{"torsanel", "--set="}, "", "", "", false, true},
    };
    for (const Case& c : cases) {
        const StartOptions options = ParseStartOptions(c.arguments);
        const std::string name = c.arguments.join(' ').toStdString();
        EXPECT_EQ(options.error.isEmpty(), !c.error) << name << ": " << options.error.toStdString();
        if (c.error)
            continue;
        EXPECT_EQ(options.dataDirectory, c.dataDirectory) << name;
        EXPECT_EQ(options.screenshot, c.screenshot) << name;
        EXPECT_EQ(options.visibilitySet, c.visibilitySet) << name;
        EXPECT_EQ(options.help, c.help) << name;
    }
    EXPECT_TRUE(StartOptionsHelp().contains("--screenshot"));
    EXPECT_TRUE(StartOptionsHelp().contains("--set <FILE>"));
}

TEST(DataDirectory, IsTheProgramsFolderUnlessSetOtherwise) {
    SetDataDirectory({});
    EXPECT_EQ(ExecutableDirectory(), QCoreApplication::applicationDirPath() + "/");
    EXPECT_EQ(InDataDirectory("Help/index.html"), ExecutableDirectory() + "Help/index.html");
    SetDataDirectory("/models/body");
    EXPECT_EQ(InDataDirectory("Torsanel.TND"), "/models/body/Torsanel.TND");
    SetDataDirectory("/models/body/");
    EXPECT_EQ(DataDirectory(), "/models/body/");
    SetDataDirectory({});
    EXPECT_EQ(DataDirectory(), ExecutableDirectory());
}

} // namespace
} // namespace torsanel
