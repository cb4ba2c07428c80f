/*
 * Tests the command-line reader and the data folder lookup. ParseStartOptions turns an argument
 * list into a StartOptions value, which holds either the chosen options or a non-empty error text.
 * Each option may take its value as the next argument or after "=". A missing or empty value, an
 * unknown option, a bare argument, or picture options used without --picture all give an error.
 * StartOptionsHelp must name every option.
 */
#include "app/DataDirectory.h"
#include "app/StartOptions.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace torsanel {
namespace {

TEST(StartOptions, ReadsTheCommandLine) {
    // The fields after error have defaults, so the short rows below leave view, select, frame and
    // noSettings empty or false.
    struct Case {
        QStringList arguments;
        QString dataDirectory, screenshot, visibilitySet;
        bool help;
        bool error;
        QString view = {};
        QStringList select = {};
        bool frame = false;
        bool noSettings = false;
    };
    // --select may repeat and collects its values in order. An empty --select= anywhere in the
    // list makes the whole line an error, even after a valid --select.
    const Case cases[] = {
        {{"torsanel"}, "", "", "", false, false},
        {{"torsanel", "--data-dir", "/m"}, "/m", "", "", false, false},
        {{"torsanel", "--data-dir=/m", "--screenshot", "a.png"}, "/m", "a.png", "", false, false},
        {{"torsanel", "--set", "mine.tnvs", "--screenshot", "a.png"}, "", "a.png", "mine.tnvs", false, false},
        {{"torsanel", "--set=/sets/lungs.tnvs"}, "", "", "/sets/lungs.tnvs", false, false},
        {{"torsanel", "--help"}, "", "", "", true, false},
        {{"torsanel", "-h"}, "", "", "", true, false},
        {{"torsanel", "--view", "liver.tnview", "--screenshot", "a.png"},
         "",
         "a.png",
         "",
         false,
         false,
         "liver.tnview"},
        {{"torsanel", "--select", "Heart", "--select=Left lung", "--frame"},
         "",
         "",
         "",
         false,
         false,
         "",
         {"Heart", "Left lung"},
         true},
        {{"torsanel", "--no-settings", "--frame"}, "", "", "", false, false, "", {}, true, true},
        {{"torsanel", "--select", "Cr\u00e2ne"}, "", "", "", false, false, "", {"Cr\u00e2ne"}},
        {{"torsanel", "--bogus"}, "", "", "", false, true},
        {{"torsanel", "a.tnview", "b.tnvs"}, "", "", "", false, true},
        {{"torsanel", "--data-dir"}, "", "", "", false, true},
        {{"torsanel", "--screenshot="}, "", "", "", false, true},
        {{"torsanel", "--set"}, "", "", "", false, true},
        {{"torsanel", "--set="}, "", "", "", false, true},
        {{"torsanel", "--view"}, "", "", "", false, true},
        {{"torsanel", "--view="}, "", "", "", false, true},
        {{"torsanel", "--select"}, "", "", "", false, true},
        {{"torsanel", "--select", "Heart", "--select="}, "", "", "", false, true},
        {{"torsanel", "--frame=yes"}, "", "", "", false, true},
    };
    // In an error case only the error flag is checked, because the other fields of a failed parse
    // are left unspecified here.
    for (const Case& c : cases) {
        const StartOptions options = ParseStartOptions(c.arguments);
        const std::string name = c.arguments.join(' ').toStdString();
        // When the error state is not the expected one, the parser's own message is printed next
        // to the arguments that caused it.
        EXPECT_EQ(options.error.isEmpty(), !c.error) << name << ": " << options.error.toStdString();
        if (c.error)
            continue;
        EXPECT_EQ(options.dataDirectory, c.dataDirectory) << name;
        EXPECT_EQ(options.screenshot, c.screenshot) << name;
        EXPECT_EQ(options.visibilitySet, c.visibilitySet) << name;
        EXPECT_EQ(options.help, c.help) << name;
        EXPECT_EQ(options.view, c.view) << name;
        EXPECT_EQ(options.select, c.select) << name;
        EXPECT_EQ(options.frame, c.frame) << name;
        EXPECT_EQ(options.noSettings, c.noSettings) << name;
    }
    // Each option must appear with its value placeholder, so "--set" alone in the help text would
    // not pass.
    for (const char* option : {"--screenshot", "--set <FILE>", "--data-dir <DIR>", "--view <FILE>",
                               "--select <NAME>", "--frame", "--no-settings", "--help"})
        EXPECT_TRUE(StartOptionsHelp().contains(option)) << option;
}

TEST(StartOptions, ReadsAPictureRun) {
    struct Case {
        QStringList arguments;
        QString picture;
        QSize size;
        bool transparent;
        bool error;
    };
    // A size is W x H with a lower- or upper-case x. Each side must be between 1 and 16384:
    // 1x16384 passes, while 0x480 and 16385x10 fail. A number too large to hold fails, and so do a
    // sign, a space, a missing height or a third part. --size or --transparent without --picture
    // is an error, and so is --picture together with --screenshot.
    const Case cases[] = {
        {{"torsanel", "--picture", "out.png"}, "out.png", QSize(), false, false},
        {{"torsanel", "--picture=out.png", "--size", "4096x3072", "--transparent"},
         "out.png",
         {4096, 3072},
         true,
         false},
        {{"torsanel", "--size=1x16384", "--picture", "a.png"}, "a.png", {1, 16384}, false, false},
        {{"torsanel", "--picture", "a.png", "--size", "640X480"}, "a.png", {640, 480}, false, false},
        {{"torsanel", "--picture"}, "", QSize(), false, true},
        {{"torsanel", "--picture="}, "", QSize(), false, true},
        {{"torsanel", "--picture", "a.png", "--screenshot", "b.png"}, "", QSize(), false, true},
        {{"torsanel", "--size", "640x480"}, "", QSize(), false, true},
        {{"torsanel", "--transparent"}, "", QSize(), false, true},
        // Sizes that are no size, or too large to draw.
        {{"torsanel", "--picture", "a.png", "--size", "0x480"}, "", QSize(), false, true},
        {{"torsanel", "--picture", "a.png", "--size", "16385x10"}, "", QSize(), false, true},
        {{"torsanel", "--picture", "a.png", "--size", "99999999999x1"}, "", QSize(), false, true},
        {{"torsanel", "--picture", "a.png", "--size", "640"}, "", QSize(), false, true},
        {{"torsanel", "--picture", "a.png", "--size", "-640x480"}, "", QSize(), false, true},
        {{"torsanel", "--picture", "a.png", "--size", "640x480x3"}, "", QSize(), false, true},
        {{"torsanel", "--picture", "a.png", "--size", " 640x480"}, "", QSize(), false, true},
    };
    for (const Case& c : cases) {
        const StartOptions options = ParseStartOptions(c.arguments);
        const std::string name = c.arguments.join(' ').toStdString();
        EXPECT_EQ(options.error.isEmpty(), !c.error) << name << ": " << options.error.toStdString();
        if (c.error)
            continue;
        EXPECT_EQ(options.picture, c.picture) << name;
        EXPECT_EQ(options.pictureSize, c.size) << name;
        EXPECT_EQ(options.transparent, c.transparent) << name;
    }
    EXPECT_TRUE(StartOptionsHelp().contains("--picture <FILE>"));
    EXPECT_TRUE(StartOptionsHelp().contains("--size <WxH>"));
}

TEST(DataDirectory, IsTheProgramsFolderUnlessSetOtherwise) {
    // The executable directory always ends with a slash, so file names can be appended to it
    // directly.
    EXPECT_EQ(ExecutableDirectory(), QCoreApplication::applicationDirPath() + "/");
    EXPECT_EQ(DataDirectoryFor({}) + "Help/index.html", ExecutableDirectory() + "Help/index.html");
    // A given folder without a trailing slash gets one; one already present is not doubled.
    EXPECT_EQ(DataDirectoryFor("/models/body") + "Torsanel.TND", "/models/body/Torsanel.TND");
    EXPECT_EQ(DataDirectoryFor("/models/body/"), "/models/body/");
    EXPECT_EQ(DataDirectoryFor({}), ExecutableDirectory());
}

} // namespace
} // namespace torsanel
