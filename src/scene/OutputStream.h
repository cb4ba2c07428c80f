#pragma once

#include "scene/FileResult.h"
#include "scene/math/Vec2.h"
#include "scene/math/Vec3.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace torsanel {

// Big-endian byte output into memory; the model file layout is written through it.
class OutputStream {
  public:
    void WriteU32(std::uint32_t v);
    void WriteF32(float v);
    void WriteVec3(Vec3 v);
    void WriteVec2(Vec2 v);
    void WriteString(std::string_view s);
    void WriteBytes(const void* data, std::size_t n);

    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    std::size_t Size() const { return bytes_.size(); }

    // Writes the bytes to path with SaveFileAtomically, so a failure never leaves a half-written file
    // in place of the old one. A failure is told as "cannot save", as the model builder says it.
    FileResult SaveToFile(const std::string& path) const;

  private:
    std::vector<std::uint8_t> bytes_;
};

} // namespace torsanel
