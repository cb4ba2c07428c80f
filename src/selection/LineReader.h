#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string_view>
#include <vector>

namespace torsanel {

// Reads a text file line by line, ending lines at LF and dropping one CR before it, so files with
// CR LF and with LF read alike. Told so, a file whose first line ends in a CR alone (an old
// Macintosh file) has every line end there too; otherwise a CR alone is kept in the line, as a name
// may hold one. A line holds at most maxLineLength characters (kMaxLineLength unless
// the reader is told otherwise); a longer one is skipped whole without being kept in memory, so a huge
// line cannot exhaust it. The input holds at most maxFileBytes (kMaxFileBytes unless told otherwise):
// reading stops there, so an endless input ends too (see TooLarge). Reads in large blocks and finds
// line ends itself, which costs a fraction of a stream read per line.
class LineReader {
  public:
    static constexpr std::size_t kMaxLineLength = 511;
    static constexpr std::uint64_t kMaxFileBytes = 64ull * 1024 * 1024;

    enum class Result {
        Line,    // line holds the next line
        TooLong, // the next line was longer than maxLineLength and has been skipped
        End,     // no more lines: end of input, or a read failure (see Failed)
    };

    explicit LineReader(std::istream& in, std::size_t maxLineLength = kMaxLineLength,
                        std::uint64_t maxFileBytes = kMaxFileBytes, bool loneCrEndsLine = false);

    // line stays valid until the next call.
    Result Next(std::string_view& line);
    // The number of the line last returned or skipped, from 1.
    std::size_t LineNumber() const { return lineNumber_; }
    // True when reading stopped on an error or at the bound rather than at the end of the input.
    bool Failed() const { return in_.bad() || tooLarge_; }
    // True when reading stopped because the input held more than maxFileBytes.
    bool TooLarge() const { return tooLarge_; }

  private:
    // Moves the unread bytes to the front and appends what the stream gives; false when it gave
    // nothing more.
    bool Fill();
    std::string_view Unread() const { return {buffer_.data() + begin_, end_ - begin_}; }

    std::istream& in_;
    std::size_t maxLineLength_;
    std::uint64_t bytesLeft_;
    bool tooLarge_ = false;
    enum class LoneCr { Kept, EndsLine, FirstLineEndDecides };
    LoneCr loneCr_;
    bool ended_ = false; // the input gave nothing more once
    std::vector<char> buffer_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    bool skipping_ = false; // inside a line that is too long, until its LF
    std::size_t lineNumber_ = 0;
};

} // namespace torsanel
