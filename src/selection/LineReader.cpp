#include "selection/LineReader.h"

#include <algorithm>

namespace torsanel {

namespace {
constexpr std::size_t kBlockSize = 64 * 1024;
} // namespace

// The buffer holds a whole line with its CR and LF and still has room to read more.
LineReader::LineReader(std::istream& in, std::size_t maxLineLength, std::uint64_t maxFileBytes,
                       bool loneCrEndsLine)
    : in_(in), maxLineLength_(maxLineLength), bytesLeft_(maxFileBytes),
      loneCr_(loneCrEndsLine ? LoneCr::FirstLineEndDecides : LoneCr::Kept),
      buffer_(std::max(kBlockSize, maxLineLength + kBlockSize / 8)) {}

LineReader::Result LineReader::Next(std::string_view& line) {
    // A line and the CR before its LF: more than this without a line end is too long.
    const std::size_t maxRawLength = maxLineLength_ + 1;
    for (;;) {
        const std::string_view unread = Unread();
        const std::size_t stop = unread.find_first_of(loneCr_ == LoneCr::Kept ? "\n" : "\r\n");
        // A CR last in what was read may be the first half of a CR LF: more input decides.
        const bool undecided =
            stop != std::string_view::npos && stop + 1 == unread.size() && unread[stop] == '\r' && !ended_;
        if (stop != std::string_view::npos && !undecided && loneCr_ == LoneCr::FirstLineEndDecides) {
            const bool alone =
                unread[stop] == '\r' && !(stop + 1 < unread.size() && unread[stop + 1] == '\n');
            loneCr_ = alone ? LoneCr::EndsLine : LoneCr::Kept;
            continue;
        }
        if (stop != std::string_view::npos && !undecided) {
            const bool crLf = unread[stop] == '\r' && stop + 1 < unread.size() && unread[stop + 1] == '\n';
            begin_ += stop + (crLf ? 2 : 1);
            if (skipping_) {
                skipping_ = false;
                return Result::TooLong;
            }
            ++lineNumber_;
            line = unread.substr(0, stop);
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            return line.size() > maxLineLength_ ? Result::TooLong : Result::Line;
        }
        if (!skipping_ && unread.size() > maxRawLength) {
            ++lineNumber_;
            skipping_ = true;
        }
        // A line being skipped is dropped as it is read, so only one block is ever held; a CR at its
        // end is kept to pair with a LF that may follow.
        if (skipping_)
            begin_ = end_ - (undecided ? 1 : 0);
        if (Fill())
            continue;
        if (tooLarge_)
            return Result::End;
        if (!ended_) {
            ended_ = true;
            continue; // a CR left last is a line end after all
        }

        // The input has ended: the last line may lack its line end.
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
    if (!in_.good() || tooLarge_)
        return false;
    if (bytesLeft_ == 0) {
        // One byte more tells a file of exactly the bound from a larger one.
        if (in_.peek() != std::istream::traits_type::eof())
            tooLarge_ = true;
        return false;
    }
    const std::size_t kept = end_ - begin_;
    std::copy(buffer_.begin() + static_cast<std::ptrdiff_t>(begin_),
              buffer_.begin() + static_cast<std::ptrdiff_t>(end_), buffer_.begin());
    begin_ = 0;
    end_ = kept;
    // A short read sets eof (and fail); a read error sets bad, which Failed reports.
    const std::size_t room =
        static_cast<std::size_t>(std::min<std::uint64_t>(buffer_.size() - end_, bytesLeft_));
    in_.read(buffer_.data() + end_, static_cast<std::streamsize>(room));
    const auto got = static_cast<std::size_t>(in_.gcount());
    end_ += got;
    bytesLeft_ -= got;
    return got > 0;
}

} // namespace torsanel
