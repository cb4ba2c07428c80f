#include "selection/LineReader.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace torsanel {
namespace {

// What a reader must give: one item per line, "!" for a line that is too long.
std::vector<std::string> Expected(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        const bool last = end == std::string::npos;
        if (last)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line.size() > LineReader::kMaxLineLength ? "!" : line);
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> Read(const std::string& text, std::vector<std::size_t>* numbers = nullptr) {
    std::istringstream in(text);
    LineReader reader(in);
    std::vector<std::string> lines;
    std::string_view line;
    for (LineReader::Result result; (result = reader.Next(line)) != LineReader::Result::End;) {
        lines.emplace_back(result == LineReader::Result::TooLong ? "!" : std::string(line));
        if (numbers)
            numbers->push_back(reader.LineNumber());
    }
    EXPECT_FALSE(reader.Failed());
    return lines;
}

TEST(LineReader, SmallCases) {
    struct {
        std::string text;
        std::vector<std::string> lines;
    } const cases[] = {
        {"", {}},
        {"\n", {""}},
        {"a", {"a"}},
        {"a\r\nb\nc", {"a", "b", "c"}},
        {"a\r\r\n", {"a\r"}}, // only the CR before the LF belongs to the line end
        {"a\rb\n", {"a\rb"}}, // a CR alone ends nothing
        {"a\r", {"a"}},       // the last line ends at the end of the file
        {std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
        {std::string(511, 'x') + "\r\n" + std::string(512, 'y') + "\n.", {std::string(511, 'x'), "!", "."}},
        {std::string(512, 'x') + "\r", {"!"}},
        {std::string(513, 'x'), {"!"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Read(c.text), c.lines) << c.text.size();
}

TEST(LineReader, LinesAcrossBlocksAndHugeLines) {
    // Lines of every length around the limit, mixed line ends and lines of hundreds of kilobytes,
    // so that line ends, CRs and skipped lines fall on every kind of block boundary.
    std::string text;
    unsigned seed = 7;
    for (int i = 0; i < 3000; ++i) {
        seed = seed * 1103515245u + 12345u;
        const std::size_t length = i % 500 == 17 ? 300000 : (seed >> 8) % 530;
        text.append(length, static_cast<char>('a' + i % 26));
        text += (seed >> 4) % 3 == 0 ? "\r\n" : "\n";
    }
    text += "end";
    std::vector<std::size_t> numbers;
    const std::vector<std::string> lines = Read(text, &numbers);
    EXPECT_EQ(lines, Expected(text));
    for (std::size_t i = 0; i < numbers.size(); ++i)
        ASSERT_EQ(numbers[i], i + 1);
}

TEST(LineReader, TheInputEndsAtItsBoundAndSaysSo) {
    struct {
        std::string text;
        std::uint64_t bound;
        std::vector<std::string> lines;
        bool tooLarge;
    } const cases[] = {
        {"ab\ncd\n", 6, {"ab", "cd"}, false},
        {"ab\ncd", 5, {"ab", "cd"}, false},
        // A line cut by the bound is not handed on as if it were whole.
        {"ab\ncd\n", 5, {"ab"}, true},
        {"ab\ncd\nef", 6, {"ab", "cd"}, true},
        {std::string(1 << 20, 'x'), 1000, {}, true},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.text);
        LineReader reader(in, LineReader::kMaxLineLength, c.bound);
        std::vector<std::string> lines;
        std::string_view line;
        for (LineReader::Result r; (r = reader.Next(line)) != LineReader::Result::End;)
            lines.emplace_back(r == LineReader::Result::TooLong ? "!" : std::string(line));
        EXPECT_EQ(lines, c.lines) << c.text.size();
        EXPECT_EQ(reader.TooLarge(), c.tooLarge) << c.text.size();
        EXPECT_EQ(reader.Failed(), c.tooLarge) << c.text.size();
    }
}

TEST(LineReader, AnEndlessInputEnds) {
    // As /dev/zero reads: NUL bytes without a line end, for ever.
    class Endless : public std::streambuf {
        int_type underflow() override {
            setg(block_, block_, block_ + sizeof block_);
            return 0;
        }
        char block_[4096] = {};
    } endless;
    std::istream in(&endless);
    LineReader reader(in, LineReader::kMaxLineLength, 1 << 20);
    std::string_view line;
    EXPECT_EQ(reader.Next(line), LineReader::Result::End);
    EXPECT_TRUE(reader.TooLarge());
}

TEST(LineReader, ToldSoACrAloneEndsALineWhereTheFirstLineEndsSo) {
    struct {
        std::string text;
        std::vector<std::string> lines;
    } const cases[] = {
        {"a\rb\rc", {"a", "b", "c"}},
        // The first line end decides: in a file of CR LF, a CR alone stays in its line.
        {"a\r\nb\r\r\nc\rd\n", {"a", "b\r", "c\rd"}},
        {"a\nb\rc\n", {"a", "b\rc"}},
        {"a\r", {"a"}},
        {"\r\r", {"", ""}},
        {std::string(600, 'x') + "\rok\r", {"!", "ok"}},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.text);
        LineReader reader(in, LineReader::kMaxLineLength, LineReader::kMaxFileBytes, true);
        std::vector<std::string> lines;
        std::string_view line;
        for (LineReader::Result r; (r = reader.Next(line)) != LineReader::Result::End;)
            lines.emplace_back(r == LineReader::Result::TooLong ? "!" : std::string(line));
        EXPECT_EQ(lines, c.lines) << c.text.size();
    }
    // A CR and its LF in two reads of the input are one line end.
    std::string text;
    for (int i = 0; i < 70000; ++i)
        text += i % 2 ? "b\r\n" : "a\r";
    std::istringstream in(text);
    LineReader reader(in, LineReader::kMaxLineLength, LineReader::kMaxFileBytes, true);
    std::size_t count = 0;
    std::string_view line;
    while (reader.Next(line) != LineReader::Result::End) {
        EXPECT_EQ(line, count % 2 ? "b" : "a") << count;
        ++count;
    }
    EXPECT_EQ(count, 70000u);
}

} // namespace
} // namespace torsanel
