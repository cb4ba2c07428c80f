#pragma once

#include "scene/FileResult.h"

#include <cstdint>
#include <istream>
#include <memory>
#include <string>

namespace torsanel {

// Every file the program reads on anyone's word (the command line, a dialog, the model folder, the
// settings) is opened through here: it must be a regular file once links are followed. A FIFO would
// block the reader for ever, a device such as /dev/zero never ends, and a folder is no file; each is
// refused with the reason, without waiting on it. The file is looked at before it is opened (opening
// some devices already acts on them), opened without waiting, and looked at again once open, so a
// file swapped for a special one in between is refused too.
class RegularFile {
  public:
    // maxBytes bounds the file: a larger one is refused before anything is read, and the stream
    // never hands out more even if the file grows while it is read.
    RegularFile(const std::string& path, std::uint64_t maxBytes);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    // Why the file could not be opened ("it is a FIFO", the system's words, ...), or empty.
    const std::string& Problem() const { return problem_; }
    std::uint64_t Size() const { return size_; }
    // The file's bytes; at its end (or past maxBytes) the stream reports end of file, a read error
    // sets bad.
    std::istream& Stream();
    // True when the file held more than maxBytes by the time it was read.
    bool TooLarge() const;

  private:
    class Buffer;
    int fd_ = -1;
    std::uint64_t size_ = 0;
    std::string problem_;
    std::unique_ptr<Buffer> buffer_;
    std::unique_ptr<std::istream> stream_;
};

// The lower step of RegularFile for readers that read the descriptor themselves: the open descriptor
// (read-only, close-on-exec) and the file's size, or -1 and the problem.
int OpenRegularFile(const std::string& path, std::uint64_t maxBytes, std::string& problem,
                    std::uint64_t& size);

// Why path is no regular file once links are followed, or empty when it is one. Never opens it, so
// it never waits on a FIFO. A missing file answers the system's words.
std::string RegularFileProblem(const std::string& path);

// Reads the whole regular file at path, at most maxBytes, into bytes. A failure gives the reason ("it
// is larger than 4 MiB" when it holds more); the caller says what was being read.
FileResult ReadRegularFile(const std::string& path, std::uint64_t maxBytes, std::string& bytes);

// "4 MiB", "512 KiB", "100 bytes": a bound as messages and documents give it.
std::string ByteCountText(std::uint64_t bytes);

} // namespace torsanel
