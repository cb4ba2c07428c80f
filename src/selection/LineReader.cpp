#include "selection/LineReader.h"

#include <algorithm>

namespace torsanel {

namespace {
constexpr std::size_t kBlockSize = 64 * 1024;
} // namespace

// The buffer holds a whole line with its CR and LF and still has room to read more.
LineReader::LineReader(std::istream& in, std::size_t maxLineLength)
    : in_(in), maxLineLength_(maxLineLength), buffer_(std::max(kBlockSize, maxLineLength + kBlockSize / 8)) {}

LineReader::Result LineReader::Next(std::string_view& line) {
    // A line and the CR before its LF: more than this without a LF is too long.
    const std::size_t maxRawLength = maxLineLength_ + 1;
    for (;;) {
        const std::string_view unread = Unread();
        const std::size_t lf = unread.find('\n');
        if (lf != std::string_view::npos) {
            begin_ += lf + 1;
            if (skipping_) {
                skipping_ = false;
                return Result::TooLong;
            }
            ++lineNumber_;
            line = unread.substr(0, lf);
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            return line.size() > maxLineLength_ ? Result::TooLong : Result::Line;
        }
        if (!skipping_ && unread.size() > maxRawLength) {
            ++lineNumber_;
            skipping_ = true;
        }
        // A line being skipped is dropped as it is read, so only one block is ever held.
        if (skipping_)
            begin_ = end_;
        if (Fill())
            continue;

        // The input has ended: the last line may lack its LF.
        if (skipping_) {
            skipping_ = false;
            return Result::TooLong;
        }
        if (begin_ == end_)
            return Result::End;
        ++lineNumber_;
        line = Unread();
        begin_ = end_;
        if (line.back() == '\r')
            line.remove_suffix(1);
        return line.size() > maxLineLength_ ? Result::TooLong : Result::Line;
    }
}

bool LineReader::Fill() {
    if (!in_.good())
        return false;
    const std::size_t kept = end_ - begin_;
    std::copy(buffer_.begin() + static_cast<std::ptrdiff_t>(begin_),
              buffer_.begin() + static_cast<std::ptrdiff_t>(end_), buffer_.begin());
    begin_ = 0;
    end_ = kept;
    // A short read sets eof (and fail); a read error sets bad, which Failed reports.
    in_.read(buffer_.data() + end_, static_cast<std::streamsize>(buffer_.size() - end_));
    const auto got = static_cast<std::size_t>(in_.gcount());
    end_ += got;
    return got > 0;
}

} // namespace torsanel
