/*
 * Checks that valid UTF-8 passes through ViewFileName unchanged and that any other bytes are read
 * as Latin-1 and come out as UTF-8, with IsUtf8 telling the two cases apart.
 */
#include "viewfile/ViewFileName.h"

#include <gtest/gtest.h>

namespace torsanel {
namespace {

// One input: the label that SCOPED_TRACE shows on failure, the raw bytes, and whether IsUtf8 must
// accept them.
struct Utf8Case {
    const char* what;
    std::string bytes;
    bool valid;
};

const Utf8Case kUtf8Cases[] = {
    {"ASCII", "Heart", true},
    {"empty", "", true},
    {"two, three and four bytes", "\xc3\xa9 \xe2\x82\xac \xf0\x9f\xab\x80", true},
    {"the last code point", "\xf4\x8f\xbf\xbf", true},
    {"Latin-1", "Caf\xe9", false},
    {"overlong two bytes", "\xc0\x80", false},
    {"overlong three bytes", "\xe0\x80\xaf", false},
    {"overlong four bytes", "\xf0\x8f\xbf\xbf", false},
    {"a surrogate", "\xed\xa0\x80", false},
    {"above U+10FFFF", "\xf4\x90\x80\x80", false},
    {"F5", "\xf5\x80\x80\x80", false},
    {"a lone continuation byte", "a\x80", false},
    {"cut short", "\xe2\x82", false},
    {"cut short by a plain byte", "\xe2\x82z", false},
};

TEST(ViewFileName, Utf8IsKeptAnythingElseIsReadAsLatin1) {
    for (const Utf8Case& c : kUtf8Cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(IsUtf8(c.bytes), c.valid);
        const std::string name = ViewFileName(c.bytes);
        EXPECT_TRUE(IsUtf8(name));
        // Reading Latin-1 as UTF-8 turns each byte with the high bit set into two bytes and keeps
        // every other byte, so the output size is the input size plus the count of high bytes.
        if (c.valid)
            EXPECT_EQ(name, c.bytes);
        else
            EXPECT_EQ(name.size(),
                      c.bytes.size() + static_cast<std::size_t>(std::count_if(
                                           c.bytes.begin(), c.bytes.end(), [](char b) { return b & 0x80; })));
    }
    // The size check alone would pass any two-byte output, so two cases are pinned to exact bytes.
    EXPECT_EQ(ViewFileName("Caf\xe9"), "Caf\xc3\xa9");
    EXPECT_EQ(ViewFileName("\xff"), "\xc3\xbf");
}

} // namespace
} // namespace torsanel
