/*
 * Tests how view files are written and read back. SaveViewFile and ViewFileText produce the text,
 * and ReadViewFile and ParseViewFile turn it back into a ViewFile plus warnings, which the tests
 * compare with an expected ViewFile. The helpers read and write raw bytes and list a TempDir, so a
 * test can check that a save leaves no stray files behind. The cases cover the exact text,
 * hand-written input (comments, a byte order mark, whole numbers, unknown keys), size and open
 * errors, and saves that fail, miss a folder or go through a symlink.
 */
#include "support/TempDir.h"
#include "viewfile/ViewFileName.h"
#include "viewfile/ViewFileReader.h"
#include "viewfile/ViewFileWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>

namespace torsanel {
namespace {

using test::TempDir;
using Names = std::vector<std::string>;
using Orientation = ViewSection::Orientation;

// Binary mode keeps the bytes exactly as stored, so the comparison with ViewFileText is byte for
// byte.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Sorted, so the comparisons do not depend on the order in which the directory is listed.
Names FilesIn(const TempDir& dir) {
    Names names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Sets every field. The rotation has unit length (4 × 0.5² = 1), so normalising it on reading
// leaves it equal, and the centre mixes a negative value with a small one that has an exponent.
ViewFile EveryKey() {
    ViewFile view;
    view.model = "bp3d";
    view.visible = Names{"Liver", "Heart", "left femur"};
    view.seeThrough = Names{"Skin"};
    view.selected = Names{"Liver", "Heart"};
    view.labels = Names{"Heart"};
    view.frame = true;
    view.camera = ViewCamera{Vec3{0.1f, -250.5f, 1e-3f}, 2800.0f, Quaternion{0.5f, -0.5f, 0.5f, 0.5f}};
    view.section = ViewSection{false, Orientation::Sagittal, -40.25f, 0.3f, true, false};
    return view;
}

std::vector<std::pair<const char*, ViewFile>> RoundTripCases() {
    std::vector<std::pair<const char*, ViewFile>> cases;
    // A default ViewFile must survive as just the format and version header.
    cases.push_back({"nothing but the header", ViewFile{}});
    cases.push_back({"every key", EveryKey()});
    ViewFile empty;
    // Present but empty lists must come back present (not nullopt), which is distinct from the
    // lists being absent.
    empty.visible = Names{};
    empty.selected = Names{};
    cases.push_back({"present but empty lists: nothing shown, nothing selected", empty});
    ViewFile names;
    // Names that need JSON escapes (quote, backslash, tab), an empty name and multibyte UTF-8 must
    // all come back unchanged.
    names.visible = Names{"Gr\xc3\xb6\xc3\x9f"
                          "e",
                          "a \"quoted\" name",
                          "back\\slash",
                          "tab\there",
                          "",
                          "\xf0\x9f\xab\x80"};
    cases.push_back({"names JSON must escape, and UTF-8", names});
    ViewFile parts;
    // Both components are about 0.7071, so the squared length is close to 1 and the rotation
    // survives normalisation; the camera has no centre and no distance.
    parts.camera = ViewCamera{std::nullopt, std::nullopt, Quaternion{0.70710677f, 0.0f, 0.0f, 0.70710677f}};
    parts.section = ViewSection{};
    parts.section->orientation = Orientation::Transverse;
    cases.push_back({"a camera and a section with parts only", parts});
    return cases;
}

TEST(ViewFile, WhatIsWrittenIsReadBack) {
    TempDir dir;
    for (const auto& [what, view] : RoundTripCases()) {
        SCOPED_TRACE(what);
        // Each case uses the same path, so every save replaces the file written by the case before
        // it.
        const std::string path = dir.File("view.json");
        ASSERT_EQ(SaveViewFile(view, path).Message(), "");
        const ViewFileReadResult read = ReadViewFile(path);
        // The result converts to true on success; on failure, file holds the message.
        ASSERT_TRUE(read) << read.file.Message();
        EXPECT_TRUE(read.warnings.empty());
        EXPECT_TRUE(read.view == view);
        // The saved bytes must be exactly ViewFileText, so saving adds nothing to the text.
        EXPECT_EQ(ReadText(path), ViewFileText(view));
    }
    // After several saves over one path, only the target exists, so no file used while saving is
    // left behind.
    EXPECT_EQ(FilesIn(dir), Names{"view.json"});
}

TEST(ViewFile, TheTextAPersonReads) {
    // The exact layout: two-space indent, one key per line and a final newline.
    EXPECT_EQ(ViewFileText(ViewFile{}), "{\n  \"format\": \"torsanel-view\",\n  \"version\": 1\n}\n");
    const std::string text = ViewFileText(EveryKey());
    // Keys in the documented order, numbers as short as they read back.
    std::size_t at = 0;
    // Each search starts at the previous match, so every key must appear after the key before it,
    // nested keys included.
    for (const char* key : {"\"format\"", "\"version\"", "\"model\"", "\"visible\"", "\"seeThrough\"",
                            "\"selected\"", "\"labels\"", "\"frame\"", "\"camera\"", "\"centre\"",
                            "\"distance\"", "\"rotation\"", "\"section\"", "\"shown\"", "\"orientation\"",
                            "\"position\"", "\"zoom\"", "\"cut3d\"", "\"radiological\""}) {
        const std::size_t found = text.find(key, at);
        ASSERT_NE(found, std::string::npos) << key;
        at = found;
    }
    // 0.1f must be written as the shortest text that reads back to the same float, not as its full
    // binary value.
    EXPECT_NE(text.find("0.1,"), std::string::npos) << text;
    EXPECT_NE(text.find("\"position\": -40.25,"), std::string::npos) << text;
    EXPECT_NE(text.find("\"zoom\": 0.3,"), std::string::npos) << text;
    EXPECT_NE(text.find("\"orientation\": \"sagittal\""), std::string::npos);
}

// The written name differs from the stored one, which is why this case stands outside the
// round-trip cases.
TEST(ViewFile, NamesThatAreNotUtf8AreWrittenAsThePanesShowThem) {
    ViewFile view;
    view.selected = Names{"Caf\xe9", "plain"};
    const ViewFileReadResult read = ParseViewFile(ViewFileText(view));
    ASSERT_TRUE(read) << read.file.Message();
    EXPECT_EQ(*read.view.selected, (Names{"Caf\xc3\xa9", "plain"}));
    EXPECT_EQ((*read.view.selected)[0], ViewFileName("Caf\xe9"));
}

// The expected view keeps only an empty camera and the section's orientation, so the infinite
// centre, the NaN distance, the all-zero rotation, the position 2e9 and the zero zoom are each
// left out instead of making the read fail.
TEST(ViewFile, TheWriterLeavesOutWhatTheReaderWouldRefuse) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    ViewFile view;
    view.camera = ViewCamera{Vec3{0, inf, 0}, nan, Quaternion{0, 0, 0, 0}};
    view.section = ViewSection{true, Orientation::Coronal, 2e9f, 0.0f, std::nullopt, std::nullopt};
    const ViewFileReadResult read = ParseViewFile(ViewFileText(view));
    ASSERT_TRUE(read) << read.file.Message();
    ViewFile expected;
    expected.camera = ViewCamera{};
    expected.section = ViewSection{};
    expected.section->orientation = Orientation::Coronal;
    EXPECT_TRUE(read.view == expected);
}

// The reader accepts line and block comments and whole numbers where floats stand.
TEST(ViewFile, TheExampleAPersonWrites) {
    // The example of docs/view-files.md, comments and all.
    const ViewFileReadResult read = ParseViewFile(R"({"format": "torsanel-view", "version": 1,
 "visible": ["Liver", "Heart"],          // absent: the start state; present: exactly these shown
 "selected": ["Liver"],
 "frame": true,                           /* frame the selection after loading */
 "section": {"orientation": "coronal", "position": -40}
})");
    ASSERT_TRUE(read) << read.file.Message();
    ViewFile expected;
    expected.visible = Names{"Liver", "Heart"};
    expected.selected = Names{"Liver"};
    expected.frame = true;
    expected.section = ViewSection{};
    expected.section->orientation = Orientation::Coronal;
    expected.section->position = -40.0f;
    EXPECT_TRUE(read.view == expected);
    EXPECT_TRUE(read.warnings.empty());
}

TEST(ViewFile, HandWrittenFiles) {
    // A byte order mark, as some editors write; whole numbers where decimals may stand; a rotation
    // that is not of unit length; keys in any order.
    const ViewFileReadResult read = ParseViewFile("\xef\xbb\xbf"
                                                  R"({"camera": {"rotation": [2, 0, 0, 2], "distance": 1500,
  "centre": [0, -20, 900]},
 "version": 1, "format": "torsanel-view", "frame": false,
 "section": {"shown": false, "zoom": 2, "radiological": true}})");
    ASSERT_TRUE(read) << read.file.Message();
    ViewFile expected;
    // The rotation [2, 0, 0, 2] has length √8, so each component becomes 2/√8 ≈ 0.70710677.
    expected.camera = ViewCamera{Vec3{0, -20, 900}, 1500.0f, Quaternion{0.70710677f, 0, 0, 0.70710677f}};
    // Keys absent from the file stay nullopt in the section, in the field order shown,
    // orientation, position, zoom, cut3d, radiological.
    expected.section = ViewSection{false, std::nullopt, std::nullopt, 2.0f, std::nullopt, true};
    EXPECT_TRUE(read.view == expected);
    // visible is absent here, so it stays nullopt, which is distinct from an empty list.
    EXPECT_EQ(read.view.visible, std::nullopt);
}

// Unknown keys produce warnings, not errors.
TEST(ViewFile, UnknownKeysAreIgnoredAndNamed) {
    const ViewFileReadResult read = ParseViewFile(R"({"format": "torsanel-view", "version": 1,
 "colour": "red", "camera": {"fov": 30, "distance": 100},
 "section": {"thickness": [1, {"deep": []}], "orientation": "transverse"}, "visible": ["Heart"]})");
    ASSERT_TRUE(read) << read.file.Message();
    // A warning names an unknown key by its dotted path and in file order; the "deep" key inside
    // an unknown value gets no warning of its own.
    EXPECT_EQ(read.warnings, (Names{"unknown key \"colour\" ignored", "unknown key \"camera.fov\" ignored",
                                    "unknown key \"section.thickness\" ignored"}));
    EXPECT_EQ(read.view.camera->distance, 100.0f);
    EXPECT_EQ(read.view.visible, Names{"Heart"});

    std::string many = R"({"format": "torsanel-view", "version": 1)";
    // Thirty unknown keys: with the expected count and text below, the first kMaxViewWarnings are
    // named and one more line counts the other 10, so the test holds only if kMaxViewWarnings is
    // 20.
    for (int i = 0; i < 30; ++i)
        many += ", \"k" + std::to_string(i) + "\": 0";
    const ViewFileReadResult crowded = ParseViewFile(many + "}");
    ASSERT_TRUE(crowded) << crowded.file.Message();
    // ASSERT, so that back() is not reached on a shorter list.
    ASSERT_EQ(crowded.warnings.size(), kMaxViewWarnings + 1);
    EXPECT_EQ(crowded.warnings.back(), "and 10 more unknown keys ignored");
}

TEST(ViewFile, FilesThatCannotBeRead) {
    TempDir dir;
    const std::string missing = dir.File("missing.json");
    EXPECT_EQ(ReadViewFile(missing).file.Message(),
              "Failed to open view file " + missing + ": No such file or directory");
    // A folder gets its own message instead of a read error from the system.
    EXPECT_EQ(ReadViewFile(dir.Path().string()).file.Message(),
              "Failed to open view file " + dir.Path().string() + ": it is a folder, not a file");

    // Valid JSON to the end, with one byte too many of white space.
    const std::string large = dir.File("large.json");
    std::string text = R"({"format": "torsanel-view", "version": 1})";
    // Padding with spaces keeps the JSON valid, so only the size limit can reject this file.
    text.resize(kMaxViewFileBytes + 1, ' ');
    WriteText(large, text);
    EXPECT_EQ(ReadViewFile(large).file.Message(),
              "Failed to open view file " + large + ": it is larger than 4 MiB");
    // A file of exactly kMaxViewFileBytes is accepted: the limit is inclusive.
    text.resize(kMaxViewFileBytes);
    WriteText(large, text);
    EXPECT_TRUE(ReadViewFile(large));
}

TEST(ViewFile, SavingIntoAMissingFolderIsReported) {
    TempDir dir;
    const std::string path = dir.File("no such folder/view.json");
    EXPECT_EQ(SaveViewFile(ViewFile{}, path).Message(),
              "Failed to save view file " + path + ": No such file or directory");
    // A save that failed must create nothing in the folder.
    EXPECT_TRUE(FilesIn(dir).empty());
}

TEST(ViewFile, AFailedWriteKeepsThePreviousFile) {
    TempDir dir;
    const std::string path = dir.File("view.json");
    WriteText(path, "old");
    // A file size limit below the new file's size fails the write as a full disk would.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going past RLIMIT_FSIZE sends SIGXFSZ, which by default ends the process; ignoring it makes
    // the write fail with "File too large" instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // 40 bytes is below the size of the EveryKey text but above the 3 bytes of "old".
    small.rlim_cur = 40;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::string error = SaveViewFile(EveryKey(), path).Message();
    // The limit and the handler are restored at once, before any check, so later writes in this
    // and other tests are not limited.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(error, "Failed to save view file " + path + ": File too large");
    // The old content is intact, so the save did not truncate the target before its write
    // succeeded.
    EXPECT_EQ(ReadText(path), "old");
    EXPECT_EQ(FilesIn(dir), Names{"view.json"});
}

TEST(ViewFile, SavingOverAFileKeepsItsPermissionsAndLinks) {
    TempDir dir;
    const std::string path = dir.File("view.json");
    const std::string link = dir.File("link.json");
    WriteText(path, "old");
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    // The link's target is relative, so it resolves inside the same TempDir.
    std::filesystem::create_symlink("view.json", link);
    ASSERT_EQ(SaveViewFile(EveryKey(), link).Message(), "");
    // The save must write through the link to view.json and keep link.json a symlink, not replace
    // it with a regular file.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadText(path), ViewFileText(EveryKey()));
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // The mask 0777 drops the file type bits from st_mode, leaving only the permission bits to
    // compare.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(FilesIn(dir), (Names{"link.json", "view.json"}));
}

} // namespace
} // namespace torsanel
