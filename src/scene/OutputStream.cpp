#include "scene/OutputStream.h"

#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace torsanel {

void OutputStream::WriteU32(std::uint32_t v) {
    const std::uint8_t b[4] = {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
                               static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
    bytes_.insert(bytes_.end(), b, b + 4);
}

void OutputStream::WriteF32(float v) {
    WriteU32(std::bit_cast<std::uint32_t>(v));
}

void OutputStream::WriteVec3(Vec3 v) {
    WriteF32(v.x);
    WriteF32(v.y);
    WriteF32(v.z);
}

void OutputStream::WriteVec2(Vec2 v) {
    WriteF32(v.u);
    WriteF32(v.v);
}

void OutputStream::WriteString(std::string_view s) {
    WriteU32(static_cast<std::uint32_t>(s.size()));
    WriteBytes(s.data(), s.size());
}

void OutputStream::WriteBytes(const void* data, std::size_t n) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    bytes_.insert(bytes_.end(), p, p + n);
}

bool OutputStream::SaveToFile(const std::string& path, std::string& error) const {
    const std::string temp = path + ".tmp" + std::to_string(::getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot create " + temp + ": " + std::strerror(errno);
        return false;
    }
    std::size_t done = 0;
    while (done < bytes_.size()) {
        const ssize_t n = ::write(fd, bytes_.data() + done, bytes_.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = "cannot write " + temp + ": " + std::strerror(errno);
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0 || std::rename(temp.c_str(), path.c_str()) != 0) {
        error = "cannot save " + path + ": " + std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

} // namespace torsanel
