/*
 * Opens a path only when it is a regular file and reads it through a bounded stream.
 * OpenRegularFile stats the path, checks the size bound, opens without blocking, and checks with
 * fstat that the same file was opened. RegularFile wraps the descriptor in a Buffer-backed
 * istream. ReadRegularFile drains that stream in 64 KiB blocks. The reason strings come from Look
 * and KindProblem.
 */
#include "scene/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <streambuf>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace torsanel {

namespace {

constexpr std::size_t kBlockSize = 64 * 1024;

std::string KindProblem(mode_t mode) {
    if (S_ISDIR(mode))
        return "it is a folder, not a file";
    if (S_ISFIFO(mode))
        return "it is a FIFO (named pipe), not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "it is a device, not a regular file";
    if (S_ISSOCK(mode))
        return "it is a socket, not a regular file";
    return "it is not a regular file";
}

// stat of path's target, or the reason there is none.
std::string Look(const std::string& path, struct stat& status) {
    // stat follows links, so a link to a regular file passes.
    if (::stat(path.c_str(), &status) == 0)
        return S_ISREG(status.st_mode) ? std::string() : KindProblem(status.st_mode);
    const int error = errno;
    struct stat link {};
    // stat gives ENOENT both for a missing path and for a dangling link; lstat tells the two
    // apart.
    if (error == ENOENT && ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
        return "it is a link to a file that does not exist";
    return std::strerror(error);
}

} // namespace

// Hands out at most limit bytes of fd; one read past them tells whether the file held more.
class RegularFile::Buffer : public std::streambuf {
  public:
    Buffer(int fd, std::uint64_t limit) : fd_(fd), left_(limit), block_(kBlockSize) {}
    bool TooLarge() const { return tooLarge_; }

  protected:
    int_type underflow() override {
        if (gptr() < egptr())
            return traits_type::to_int_type(*gptr());
        // An unopened file reports end of file at once.
        if (fd_ < 0)
            return traits_type::eof();
        // Once the bound is used up, one more byte is read; if it arrives, the file held more than
        // maxBytes. The byte is dropped and end of file is reported either way.
        if (left_ == 0) {
            char probe = 0;
            tooLarge_ = tooLarge_ || ReadSome(&probe, 1) > 0;
            return traits_type::eof();
        }
        // Asks for the smaller of the bytes still allowed and the block size. With left_ at
        // 100000, the first read asks for 65536 and the next for 34464.
        const ssize_t got =
            ReadSome(block_.data(), static_cast<std::size_t>(std::min<std::uint64_t>(left_, block_.size())));
        if (got < 0)
            throw std::ios_base::failure(std::strerror(errno)); // the stream turns it into bad
        if (got == 0)
            return traits_type::eof();
        left_ -= static_cast<std::uint64_t>(got);
        setg(block_.data(), block_.data(), block_.data() + got);
        return traits_type::to_int_type(*gptr());
    }

  private:
    ssize_t ReadSome(char* to, std::size_t n) {
        for (;;) {
            // Retries a read that a signal interrupted; any other result goes back to the caller.
            const ssize_t got = ::read(fd_, to, n);
            if (got >= 0 || errno != EINTR)
                return got;
        }
    }

    int fd_;
    std::uint64_t left_;
    std::vector<char> block_;
    bool tooLarge_ = false;
};

int OpenRegularFile(const std::string& path, std::uint64_t maxBytes, std::string& problem,
                    std::uint64_t& size) {
    struct stat looked {};
    problem = Look(path, looked);
    if (!problem.empty())
        return -1;
    if (static_cast<std::uint64_t>(looked.st_size) > maxBytes) {
        problem = "it is larger than " + ByteCountText(maxBytes);
        return -1;
    }
    // Without waiting: were the file swapped for a FIFO since it was looked at, opening it would
    // wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        problem = std::strerror(errno);
        return -1;
    }
    struct stat opened {};
    // Matching device and inode against the first stat catches a path that was replaced between
    // stat and open.
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_dev != looked.st_dev ||
        opened.st_ino != looked.st_ino) {
        problem = S_ISREG(opened.st_mode) ? "it changed while it was opened" : KindProblem(opened.st_mode);
        ::close(fd);
        return -1;
    }
    // The size comes from the opened file, not from the earlier stat.
    size = static_cast<std::uint64_t>(opened.st_size);
    return fd;
}

RegularFile::RegularFile(const std::string& path, std::uint64_t maxBytes) {
    fd_ = OpenRegularFile(path, maxBytes, problem_, size_);
    // A file that is not open reads as an empty one.
    buffer_ = std::make_unique<Buffer>(fd_, fd_ < 0 ? 0 : maxBytes);
    stream_ = std::make_unique<std::istream>(buffer_.get());
}

RegularFile::~RegularFile() {
    // The stream and its buffer go before the descriptor they read is closed.
    stream_.reset();
    buffer_.reset();
    if (fd_ >= 0)
        ::close(fd_);
}

std::istream& RegularFile::Stream() {
    return *stream_;
}

bool RegularFile::TooLarge() const {
    return buffer_ && buffer_->TooLarge();
}

std::string RegularFileProblem(const std::string& path) {
    struct stat status {};
    return Look(path, status);
}

FileResult ReadRegularFile(const std::string& path, std::uint64_t maxBytes, std::string& bytes) {
    bytes.clear();
    RegularFile file(path, maxBytes);
    if (!file.IsOpen())
        return FileResult::Failed(path, file.Problem());
    std::istream& in = file.Stream();
    bytes.reserve(static_cast<std::size_t>(std::min(file.Size(), maxBytes)));
    std::vector<char> block(kBlockSize);
    // Stops at end of file or on a read error; gcount keeps the bytes of a last, short block.
    while (in) {
        in.read(block.data(), static_cast<std::streamsize>(block.size()));
        bytes.append(block.data(), static_cast<std::size_t>(in.gcount()));
    }
    // bad is set when the stream catches the exception that underflow throws on a read error.
    if (in.bad())
        return FileResult::Failed(path, "it could not be read");
    // Checked only after reading, because the probe byte is read only once the bound is used up.
    if (file.TooLarge())
        return FileResult::Failed(path, "it is larger than " + ByteCountText(maxBytes));
    return FileResult::Done(path);
}

std::string ByteCountText(std::uint64_t bytes) {
    // Uses the largest unit that divides exactly: 4194304 gives "4 MiB", 524288 gives "512 KiB",
    // and 1536 gives "1536 bytes".
    if (bytes >= 1024 * 1024 && bytes % (1024 * 1024) == 0)
        return std::to_string(bytes / (1024 * 1024)) + " MiB";
    if (bytes >= 1024 && bytes % 1024 == 0)
        return std::to_string(bytes / 1024) + " KiB";
    return std::to_string(bytes) + " bytes";
}

} // namespace torsanel
