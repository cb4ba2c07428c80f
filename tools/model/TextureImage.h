#pragma once

#include <cstdint>
#include <vector>

namespace torsanel {

// An RGB image as the bitmap material stores it: rows of width x 3 bytes without padding, the first
// row at texture coordinate v = 0.
struct TextureImage {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> pixels;
};

} // namespace torsanel
