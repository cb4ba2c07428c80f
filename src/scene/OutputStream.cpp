/*
 * Appends values to an in-memory byte vector in big-endian order and saves the whole buffer in one
 * atomic write. Floats go out as their bit pattern through WriteU32, vectors as their components
 * in order, and strings as a 32-bit length followed by their raw bytes.
 */
#include "scene/OutputStream.h"

#include "scene/SaveFileAtomically.h"

#include <bit>

namespace torsanel {

void OutputStream::WriteU32(std::uint32_t v) {
    // Most significant byte first, so 0x01020304 is stored as 01 02 03 04.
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

FileResult OutputStream::SaveToFile(const std::string& path) const {
    const std::string_view bytes(reinterpret_cast<const char*>(bytes_.data()), bytes_.size());
    return SaveFileAtomically(path, bytes, ".tnd").Saying("cannot save");
}

} // namespace torsanel
