#pragma once

#include "scene/math/Vec2.h"
#include "scene/math/Vec3.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace torsanel {

// Big-endian byte input over a file or a block of memory, read strictly in order.
//
// Errors are sticky: the first failure (file ends early, a count larger than the bytes left, a bad
// value found by a reader) records its byte offset and reason, and from then on every read yields
// zeros and empty lists. Readers can therefore run to the end of their record without checking each
// value, and nothing is ever allocated for more bytes than the input still holds.
class InputStream {
  public:
    // Reads the file at path; a file that cannot be opened is a failed stream.
    explicit InputStream(const std::string& path);
    // Reads the bytes of a block that outlives the stream.
    explicit InputStream(std::span<const std::uint8_t> bytes);
    ~InputStream();
    InputStream(const InputStream&) = delete;
    InputStream& operator=(const InputStream&) = delete;

    std::uint32_t ReadU32();
    float ReadF32();
    Vec3 ReadVec3();
    Vec2 ReadVec2();
    std::string ReadString();
    // Copies the next n bytes into out; on failure out is filled with zeros.
    void ReadBytes(void* out, std::size_t n);

    // Reads a u32 count of elements of elementSize bytes each and checks that they fit in the bytes
    // left; a count that does not fit fails the stream and answers 0.
    std::uint32_t ReadCount(std::size_t elementSize, const char* what);

    // Records a failure at the current offset (the offset of the last read value).
    void Fail(const std::string& reason);
    void FailAt(std::uint64_t offset, const std::string& reason);
    bool Failed() const { return failed_; }
    // "offset N: reason" of the first failure.
    const std::string& Error() const { return error_; }
    std::uint64_t ErrorOffset() const { return errorOffset_; }

    std::uint64_t Offset() const { return offset_; }
    std::uint64_t BytesLeft() const { return size_ - offset_; }
    std::uint64_t Size() const { return size_; }

    // Nesting of records; deeper than kMaxNesting fails the stream.
    static constexpr int kMaxNesting = 256;
    bool EnterNesting();
    void LeaveNesting() { --nesting_; }

  private:
    bool Take(void* out, std::size_t n);
    bool Refill();

    int fd_ = -1;
    const std::uint8_t* memory_ = nullptr; // whole input when reading memory, else the buffer
    std::uint8_t* buffer_ = nullptr;       // owned read buffer when reading a file
    std::size_t bufferPos_ = 0;
    std::size_t bufferLen_ = 0;
    std::uint64_t size_ = 0;
    std::uint64_t offset_ = 0;
    std::uint64_t lastValueOffset_ = 0;
    int nesting_ = 0;
    bool failed_ = false;
    std::uint64_t errorOffset_ = 0;
    std::string error_;
};

} // namespace torsanel
