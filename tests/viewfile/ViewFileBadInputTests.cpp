/*
 * Feeds malformed, mistyped, oversized and truncated view files to ParseViewFile. Each refusal
 * must carry a reason containing an expected phrase, an empty view and no warnings. View wraps a
 * body in the required format and version keys so each case changes only one thing. Size tests
 * probe each limit from both sides: the largest accepted input, then one step more. Truncation
 * tests cut a valid file at every length from either end.
 */
#include "viewfile/ViewFileReader.h"
#include "viewfile/ViewFileWriter.h"

#include <gtest/gtest.h>

namespace torsanel {
namespace {

// The two keys every accepted file needs; the other cases add their faulty key after them.
const std::string kHeader = R"("format": "torsanel-view", "version": 1)";

// {header, body}
std::string View(const std::string& body) {
    // With an empty body this gives just {header}, 41 bytes; otherwise a comma joins the body,
    // e.g. View("\"frame\": true") yields {"format": "torsanel-view", "version": 1, "frame":
    // true}.
    return "{" + kHeader + (body.empty() ? "" : ", " + body) + "}";
}

void ExpectRefused(const ViewFileReadResult& read, const std::string& reason) {
    // The reason only has to contain the phrase, so a case can name just the distinctive part of a
    // longer message.
    EXPECT_EQ(read.file.reason.find(reason) != std::string::npos, true) << "error: " << read.file.reason;
    // Nothing of a refused file is handed on.
    EXPECT_TRUE(read.view == ViewFile{});
    EXPECT_TRUE(read.warnings.empty());
}

// One rejected input: a label for the trace, the file text, and a phrase its refusal reason must
// contain.
struct BadCase {
    const char* what;
    std::string text;
    const char* reason;
};

// The NUL-byte cases build std::string with an explicit length so the embedded NUL survives; after
// the 41-byte View("") the NUL is the 42nd byte, the number the message gives.
const BadCase kBadCases[] = {
    {"empty", "", "it is not valid JSON (parse error at line 1, column 1"},
    {"plain text", "hello", "it is not valid JSON"},
    {"a visibility set", "Torsanel Visibility Set 1\r\nHeart\r\n", "it is not valid JSON"},
    {"text after the object", View("") + " {}", "it is not valid JSON"},
    {"a trailing comma", View(R"("frame": true,)"), "it is not valid JSON"},
    {"NaN", View(R"("section": {"position": NaN})"), "it is not valid JSON"},
    {"Infinity", View(R"("camera": {"distance": Infinity})"), "it is not valid JSON"},
    {"-Infinity", View(R"("section": {"position": -Infinity})"), "it is not valid JSON"},
    {"a name that is not UTF-8", View("\"visible\": [\"Caf\xe9\"]"), "ill-formed UTF-8"},
    {"an escaped lone surrogate", View(R"("visible": ["\ud800"])"), "it is not valid JSON"},
    {"a list", "[]", "it is not a Torsanel view file (it holds no JSON object)"},
    {"a number", "1", "it is not a Torsanel view file"},
    {"no format", R"({"version": 1})",
     "it is not a Torsanel view file (\"format\" is not \"torsanel-view\")"},
    {"another format", R"({"format": "torsanel-set", "version": 1})", "it is not a Torsanel view file"},
    {"the format in other case", R"({"format": "Torsanel-View", "version": 1})",
     "it is not a Torsanel view file"},
    {"no version", R"({"format": "torsanel-view"})", "its \"version\" is missing"},
    {"a later version", R"({"format": "torsanel-view", "version": 2})",
     "it is version 2 of the view format; this program reads version 1"},
    {"version 0", R"({"format": "torsanel-view", "version": 0})", "it is version 0"},
    {"version as text", R"({"format": "torsanel-view", "version": "1"})",
     "\"version\" must be a whole number"},
    {"version with decimals", R"({"format": "torsanel-view", "version": 1.0})", "must be a whole number"},
    {"model as a number", View(R"("model": 5)"), "\"model\" must be a text"},
    {"visible as text", View(R"("visible": "Heart")"), "\"visible\" must be a list of names"},
    {"visible as null", View(R"("visible": null)"), "\"visible\" must be a list of names"},
    {"a number in the list", View(R"("selected": ["Heart", 3])"),
     "\"selected\" item 2 must be a name in quotes"},
    {"a list in the list", View(R"("labels": [["Heart"]])"), "\"labels\" item 1 must be a name in quotes"},
    {"see-through as an object", View(R"("seeThrough": {})"), "\"seeThrough\" must be a list of names"},
    {"frame as text", View(R"("frame": "yes")"), "\"frame\" must be true or false"},
    {"frame as a number", View(R"("frame": 1)"), "\"frame\" must be true or false"},
    {"camera as a list", View(R"("camera": [1, 2, 3])"), "\"camera\" must be an object"},
    {"a centre of two numbers", View(R"("camera": {"centre": [1, 2]})"),
     "\"camera.centre\" must be a list of 3"},
    {"a centre holding text", View(R"("camera": {"centre": [1, "2", 3]})"),
     "\"camera.centre\" must be a number"},
    {"a distance of 0", View(R"("camera": {"distance": 0})"), "\"camera.distance\" must be above 0"},
    {"a distance below what a float holds", View(R"("camera": {"distance": 1e-50})"), "must be above 0"},
    {"a negative distance", View(R"("camera": {"distance": -5})"),
     "\"camera.distance\" must be a number from 0"},
    {"a number too large for a double", View(R"("camera": {"distance": 1e999})"), "number overflow"},
    {"a number too large for a float", View(R"("camera": {"centre": [0, 1e39, 0]})"),
     "\"camera.centre\" must be"},
    {"an absurd coordinate", View(R"("section": {"position": 2e9})"),
     "\"section.position\" must be a number from"},
    {"a huge whole number", View(R"("section": {"position": 18446744073709551615})"), "\"section.position\""},
    {"a rotation of three numbers", View(R"("camera": {"rotation": [1, 0, 0]})"),
     "must be a list of 4 numbers"},
    {"a rotation of zeros", View(R"("camera": {"rotation": [0, 0, 0, 0]})"), "must not be all zeros"},
    {"section as true", View(R"("section": true)"), "\"section\" must be an object"},
    {"an unknown orientation", View(R"("section": {"orientation": "axial"})"),
     "\"section.orientation\" must be \"transverse\", \"coronal\" or \"sagittal\""},
    {"an orientation in capitals", View(R"("section": {"orientation": "Coronal"})"),
     "\"section.orientation\""},
    {"an orientation as a number", View(R"("section": {"orientation": 1})"), "\"section.orientation\""},
    {"shown as text", View(R"("section": {"shown": "no"})"), "\"section.shown\" must be true or false"},
    {"cut3d as a number", View(R"("section": {"cut3d": 1})"), "\"section.cut3d\" must be true or false"},
    {"radiological as null", View(R"("section": {"radiological": null})"),
     "\"section.radiological\" must be"},
    {"a zoom of 0", View(R"("section": {"zoom": 0})"), "\"section.zoom\" must be a number from"},
    {"a zoom past the limit", View(R"("section": {"zoom": 5000})"), "\"section.zoom\""},
    {"a wrong type after unknown keys", View(R"("later": 1, "frame": "x")"),
     "\"frame\" must be true or false"},
    // The JSON reader would stop at a NUL byte and take the file for whole.
    {"a NUL byte and junk after the object", View("") + std::string("\0junk", 5),
     "it is not valid JSON (a NUL byte at byte 42)"},
    {"a NUL byte inside a name", View(std::string("\"visible\": [\"He\0art\"]", 20)), "a NUL byte"},
    // Which of two equal keys counts is no rule a person can know: neither does.
    {"the format twice", R"({"format": "other", "format": "torsanel-view", "version": 1})",
     "it gives the key \"format\" twice in one object"},
    {"a key twice in an inner object", View(R"("camera": {"distance": 5, "distance": 6})"),
     "it gives the key \"distance\" twice"},
};

// SCOPED_TRACE puts the case label on any failure, since all cases share one test.
TEST(ViewFileBadInput, IsRefusedWithTheReason) {
    for (const BadCase& c : kBadCases) {
        SCOPED_TRACE(c.what);
        ExpectRefused(ParseViewFile(c.text), c.reason);
    }
}

// "zoom" appears in two separate objects and "distance" in a third; duplicates are judged per
// object, so the file is accepted with an empty reason.
TEST(ViewFileBadInput, TheSameKeyInTwoObjectsIsNoDuplicate) {
    const ViewFileReadResult read =
        ParseViewFile(View(R"("camera": {"distance": 5}, "section": {"zoom": 2}, "later": {"zoom": 1})"));
    EXPECT_EQ(read.file.reason, "");
}

// The three inputs hold bytes that are not UTF-8 where the message would quote them; each message
// must show them as \x escapes and keep to printable ASCII 0x20 to 0x7F.
TEST(ViewFileBadInput, MessagesQuoteBytesThatAreNoTextEscaped) {
    // The reader's message quotes what it read; raw, those bytes would make the message no UTF-8.
    for (const std::string& text :
         {std::string("{\"format\": \xff\xfe}"), std::string("\x80\x01 junk"), View("\"\xe9t\xe9\": 1")}) {
        const std::string error = ParseViewFile(text).file.reason;
        // An empty reason would pass the loop below vacuously, so refusal is asserted first.
        ASSERT_FALSE(error.empty());
        EXPECT_NE(error.find("\\x"), std::string::npos) << error;
        for (const char c : error)
            EXPECT_TRUE(static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x80)
                << error;
    }
}

TEST(ViewFileBadInput, AbsurdSizes) {
    // Each pass adds an empty name and a comma, so the next line makes kMaxViewNames + 1 names.
    std::string names = "\"visible\": [";
    for (std::size_t i = 0; i < kMaxViewNames; ++i)
        names += "\"\",";
    EXPECT_TRUE(
        ParseViewFile(View(names + "\"\"]").substr(0)).file.reason.find("holds more than 100000 names") !=
        std::string::npos);
    // Dropping the trailing comma closes the list at exactly kMaxViewNames names, which must be
    // accepted.
    names.pop_back();
    EXPECT_TRUE(ParseViewFile(View(names + "]")));

    // A name of exactly kMaxViewNameBytes passes; one extra byte is refused, both inside a list
    // and as the model.
    const std::string longest(kMaxViewNameBytes, 'n');
    EXPECT_TRUE(ParseViewFile(View("\"selected\": [\"" + longest + "\"]")));
    ExpectRefused(ParseViewFile(View("\"selected\": [\"" + longest + "n\"]")),
                  "\"selected\" item 1 is longer than 4096 bytes");
    ExpectRefused(ParseViewFile(View("\"model\": \"" + longest + "n\"")),
                  "\"model\" is longer than 4096 bytes");

    // The file's object is one level; an unknown key may nest as deep as the limit, not deeper.
    const auto nested = [](std::size_t depth) {
        // The file's own object adds one level, so depth brackets inside make depth + 1 in all:
        // kMaxViewNesting - 1 reaches the limit and kMaxViewNesting exceeds it.
        return View("\"deep\": " + std::string(depth, '[') + std::string(depth, ']'));
    };
    EXPECT_TRUE(ParseViewFile(nested(kMaxViewNesting - 1)));
    ExpectRefused(ParseViewFile(nested(kMaxViewNesting)), "it nests lists and objects more than 64 deep");
    // A million levels must be refused by the same rule rather than by exhausting the reader.
    ExpectRefused(ParseViewFile(nested(1000000)), "more than 64 deep");

    std::string large = View("");
    // Trailing spaces keep the text valid JSON, so only the size can refuse it.
    large.resize(kMaxViewFileBytes + 1, ' ');
    ExpectRefused(ParseViewFile(large), "it is larger than 4 MiB");
}

// Every file cut short before its closing brace, and every file that lost its start, is refused
// without harm.
TEST(ViewFileBadInput, TruncatedAtEveryLength) {
    // Sets every field so the written text exercises each key of the format.
    ViewFile view;
    view.model = "bp3d";
    view.visible = std::vector<std::string>{"Liver", "Heart"};
    view.selected = std::vector<std::string>{"Liver"};
    view.frame = true;
    view.camera = ViewCamera{Vec3{1, 2, 3}, 400.0f, Quaternion{}};
    view.section = ViewSection{true, ViewSection::Orientation::Coronal, -40.0f, 1.5f, true, false};
    const std::string written = ViewFileText(view);
    // A minimal compact file with no spaces, so cuts land at different points than in the writer's
    // layout.
    const std::string handWritten =
        R"({"format":"torsanel-view","version":1,"visible":["Liver"],"frame":true,)"
        R"("section":{"orientation":"coronal","position":-40}})";
    for (const std::string& text : {written, handWritten}) {
        ASSERT_TRUE(ParseViewFile(text));
        // Every prefix shorter than the last brace lacks it, so each must be refused, including
        // length 0.
        const std::size_t closing = text.rfind('}');
        for (std::size_t length = 0; length < closing; ++length) {
            const ViewFileReadResult read = ParseViewFile(text.substr(0, length));
            ASSERT_FALSE(read) << "kept " << length << " bytes";
            EXPECT_TRUE(read.view == ViewFile{});
        }
        // Even dropping one byte loses the opening brace, so every such suffix must fail.
        for (std::size_t start = 1; start < text.size(); ++start)
            ASSERT_FALSE(ParseViewFile(text.substr(start))) << "dropped " << start << " bytes";
    }
}

} // namespace
} // namespace torsanel
