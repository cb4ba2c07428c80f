/*
 * Paints tiling RGB textures pixel by pixel: Paint asks Shade for a brightness factor for each
 * pixel and scales the base colour by it. Shade builds each pattern from a per-pixel hash and from
 * value noise that wraps at the image edges. Everything comes from integer hashing of pixel
 * position and seed, so a pattern depends only on its arguments. ParsePattern maps the lowercase
 * names to the enum.
 */
#include "TexturePainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace torsanel {

namespace {

// A small integer hash: the same on every machine, unlike the standard distributions.
std::uint32_t Hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    // Unsigned multiplies and xor-shifts wrap modulo 2^32, so the result is the same on every
    // platform.
    std::uint32_t h = x * 0x8DA6B343u ^ y * 0xD8163841u ^ seed * 0xCB1AB31Fu;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

// In [0, 1).
float Random(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    // The top 24 bits scaled by 2^-24 fit a float's mantissa exactly, so the result never rounds
    // up to 1.
    return static_cast<float>(Hash(x, y, seed) >> 8) * (1.0f / 16777216.0f);
}

// Smooth noise on a lattice of cells x cells over the whole image, wrapped so the image tiles.
float ValueNoise(float u, float v, std::uint32_t cells, std::uint32_t seed) {
    const float x = u * static_cast<float>(cells), y = v * static_cast<float>(cells);
    const auto x0 = static_cast<std::uint32_t>(std::floor(x)), y0 = static_cast<std::uint32_t>(std::floor(y));
    const float fx = x - std::floor(x), fy = y - std::floor(y);
    // The smoothstep weights keep the noise's slope continuous across cell edges.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    // Lattice indices taken modulo cells make index cells equal to index 0, so the noise at u = 1
    // matches u = 0 and the texture tiles.
    auto at = [&](std::uint32_t i, std::uint32_t j) { return Random(i % cells, j % cells, seed); };
    const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}

// Brightness factor of one pixel, around 1.
float Shade(TexturePattern pattern, std::uint32_t x, std::uint32_t y, std::uint32_t w, std::uint32_t h,
            std::uint32_t seed) {
    // Sampling at pixel centres: x = 0 in a 256-wide image sits at u = 0.5/256.
    const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(w);
    const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(h);
    const float grain = Random(x, y, seed) - 0.5f;
    constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
    switch (pattern) {
    case TexturePattern::Plain:
        return 1.0f;
    case TexturePattern::Speckle:
        return 1.0f + 0.16f * grain;
    case TexturePattern::Mottle:
        return 0.86f + 0.26f * ValueNoise(u, v, 4, seed) + 0.06f * grain;
    case TexturePattern::Fibres: {
        // Streaks that vary across u and drift slowly along v.
        const float streak = Random(x, 0, seed) - 0.5f;
        return 1.0f + 0.22f * streak + 0.08f * std::sin(kTwoPi * v * 2.0f + streak * 3.0f) + 0.05f * grain;
    }
    case TexturePattern::Pores: {
        const float n = ValueNoise(u, v, 8, seed);
        // Noise above 0.72 becomes a pale spot at 1.14; the rest is a slightly dark 0.96.
        return (n > 0.72f ? 1.14f : 0.96f) + 0.08f * grain;
    }
    case TexturePattern::Folds: {
        const float bend = 0.35f * std::sin(kTwoPi * u * 2.0f) + 0.6f * ValueNoise(u, v, 3, seed);
        const float ridge = std::sin(kTwoPi * (v * 3.0f + bend));
        return 0.9f + 0.14f * ridge + 0.05f * grain;
    }
    }
    return 1.0f;
}

} // namespace

TextureImage TexturePainter::Paint(TexturePattern pattern, Rgb color, std::uint32_t width,
                                   std::uint32_t height, std::uint32_t seed) {
    TextureImage image;
    // A zero width or height is raised to one, so the image has at least one pixel.
    image.width = std::max<std::uint32_t>(width, 1);
    image.height = std::max<std::uint32_t>(height, 1);
    image.pixels.reserve(std::size_t{image.width} * image.height * 3);
    for (std::uint32_t y = 0; y < image.height; ++y) {
        for (std::uint32_t x = 0; x < image.width; ++x) {
            const float f = Shade(pattern, x, y, image.width, image.height, seed);
            for (std::uint8_t c : color) {
                // Factors above 1 can overflow a channel: 250 × 1.14 is 285, clamped to 255 before
                // rounding.
                const float value = std::clamp(static_cast<float>(c) * f, 0.0f, 255.0f);
                image.pixels.push_back(static_cast<std::uint8_t>(std::lround(value)));
            }
        }
    }
    return image;
}

bool TexturePainter::ParsePattern(std::string_view name, TexturePattern& pattern) {
    static const std::pair<std::string_view, TexturePattern> kNames[] = {
        {"plain", TexturePattern::Plain},   {"speckle", TexturePattern::Speckle},
        {"mottle", TexturePattern::Mottle}, {"fibres", TexturePattern::Fibres},
        {"pores", TexturePattern::Pores},   {"folds", TexturePattern::Folds},
    };
    for (const auto& [text, value] : kNames) {
        // Matching is exact and case-sensitive; with no match, pattern is left unchanged.
        if (text == name) {
            pattern = value;
            return true;
        }
    }
    return false;
}

} // namespace torsanel
