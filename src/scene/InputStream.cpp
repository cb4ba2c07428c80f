/*
 * Implements sticky-failure big-endian reading over either a file, copied through an owned 64 KiB
 * buffer, or a caller's memory block. Both sources feed Take, which copies across buffer refills,
 * reads large blocks straight from the file and advances offset_ only on full success. The typed
 * readers build on Take, and ReadCount bounds list sizes against the bytes left before anything is
 * allocated. Every failure goes through FailAt, which keeps only the first offset and reason.
 */
#include "scene/InputStream.h"

#include "scene/RegularFile.h"

#include <bit>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace torsanel {

namespace {
constexpr std::size_t kBufferSize = 64 * 1024;
}

InputStream::InputStream(const std::string& path) {
    // A model has no bound but the disk: only its kind is checked, before anything waits on it.
    std::string problem;
    fd_ = OpenRegularFile(path, UINT64_MAX, problem, size_);
    if (fd_ < 0) {
        FailAt(0, "cannot open: " + problem);
        return;
    }
    // In file mode memory_ aliases the owned buffer; in memory mode buffer_ stays null and memory_
    // is the caller's block.
    buffer_ = new std::uint8_t[kBufferSize];
    memory_ = buffer_;
}

// The whole block counts as already buffered, so Take never refills; Refill answers false because
// fd_ is -1.
InputStream::InputStream(std::span<const std::uint8_t> bytes)
    : memory_(bytes.data()), bufferLen_(bytes.size()), size_(bytes.size()) {}

InputStream::~InputStream() {
    if (fd_ >= 0)
        ::close(fd_);
    delete[] buffer_;
}

bool InputStream::Refill() {
    // Clearing first means a failed refill leaves an empty buffer, so Take stops instead of
    // copying stale bytes.
    bufferPos_ = 0;
    bufferLen_ = 0;
    if (fd_ < 0)
        return false;
    for (;;) {
        const ssize_t n = ::read(fd_, buffer_, kBufferSize);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bufferLen_ = static_cast<std::size_t>(n);
        return true;
    }
}

bool InputStream::Take(void* out, std::size_t n) {
    // Set before any check so that Fail reports where the value starts: a u32 at offset 20 whose
    // bytes run out is reported at 20.
    lastValueOffset_ = offset_;
    if (n == 0)
        return !failed_; // an empty list may come with a null destination
    if (failed_) {
        std::memset(out, 0, n);
        return false;
    }
    // size_ is fixed at open, so this catches a short record; a later short read means the file
    // shrank.
    if (n > BytesLeft()) {
        std::memset(out, 0, n);
        Fail("file ends early (" + std::to_string(n) + " bytes needed, " + std::to_string(BytesLeft()) +
             " left)");
        return false;
    }
    auto* dst = static_cast<std::uint8_t*>(out);
    std::size_t left = n;
    while (left > 0) {
        std::size_t avail = bufferLen_ - bufferPos_;
        if (avail == 0) {
            // Large blocks go straight from the file into their destination.
            if (fd_ >= 0 && left >= kBufferSize) {
                const ssize_t got = ::read(fd_, dst, left);
                if (got < 0 && errno == EINTR)
                    continue;
                if (got <= 0)
                    break;
                dst += got;
                left -= static_cast<std::size_t>(got);
                continue;
            }
            if (!Refill())
                break;
            avail = bufferLen_;
        }
        const std::size_t k = avail < left ? avail : left;
        std::memcpy(dst, memory_ + bufferPos_, k);
        bufferPos_ += k;
        dst += k;
        left -= k;
    }
    if (left > 0) {
        std::memset(dst, 0, left);
        Fail("read error (file changed while reading?)");
        return false;
    }
    // On any failure offset_ stays put, so Offset and BytesLeft still describe the start of the
    // failed value.
    offset_ += n;
    return true;
}

std::uint32_t InputStream::ReadU32() {
    std::uint32_t v = 0;
    Take(&v, 4);
    return __builtin_bswap32(v);
}

float InputStream::ReadF32() {
    return std::bit_cast<float>(ReadU32());
}

Vec3 InputStream::ReadVec3() {
    Vec3 v;
    v.x = ReadF32();
    v.y = ReadF32();
    v.z = ReadF32();
    return v;
}

Vec2 InputStream::ReadVec2() {
    Vec2 v;
    v.u = ReadF32();
    v.v = ReadF32();
    return v;
}

std::string InputStream::ReadString() {
    // An element size of 1 bounds the string's allocation by the bytes left.
    const std::uint32_t n = ReadCount(1, "string length");
    std::string s(n, '\0');
    if (n > 0)
        Take(s.data(), n);
    return s;
}

void InputStream::ReadBytes(void* out, std::size_t n) {
    Take(out, n);
}

std::uint32_t InputStream::ReadCount(std::size_t elementSize, const char* what) {
    const std::uint32_t count = ReadU32();
    if (failed_)
        return 0;
    // Done in 64 bits so the product cannot wrap: a count of 4294967295 with 12-byte elements is
    // about 51.5 GB and fails here.
    const std::uint64_t need = std::uint64_t{count} * elementSize;
    if (need > BytesLeft()) {
        Fail(std::string(what) + " " + std::to_string(count) + " needs " + std::to_string(need) +
             " bytes but only " + std::to_string(BytesLeft()) + " are left");
        return 0;
    }
    return count;
}

void InputStream::Fail(const std::string& reason) {
    FailAt(lastValueOffset_, reason);
}

void InputStream::FailAt(std::uint64_t offset, const std::string& reason) {
    if (failed_)
        return;
    failed_ = true;
    errorOffset_ = offset;
    error_ = "offset " + std::to_string(offset) + ": " + reason;
}

bool InputStream::EnterNesting() {
    // nesting_ is raised before the check, so it counts this level whether or not it fails.
    if (++nesting_ > kMaxNesting) {
        Fail("records nested deeper than " + std::to_string(kMaxNesting));
        return false;
    }
    return true;
}

} // namespace torsanel
