/*
 * Numbers vertices through a map from the bit patterns of their five coordinates to the first
 * number given; count_ is the next free number.
 */
#include "view3d/gl/VertexWelder.h"

#include <bit>
#include <cmath>

namespace torsanel {

VertexWelder::VertexWelder(std::size_t expectedKeys) {
    indices_.reserve(expectedKeys);
}

std::size_t VertexWelder::KeyHash::operator()(const Key& key) const {
    std::uint64_t h = 0x9E3779B97F4A7C15ull;
    for (std::uint32_t part : key)
        h = (h ^ part) * 0x100000001B3ull;
    return static_cast<std::size_t>(h ^ (h >> 29));
}

std::uint32_t VertexWelder::Insert(Vec3 p, Vec2 t, bool& isNew) {
    const float values[5] = {p.x, p.y, p.z, t.u, t.v};
    Key key;
    for (int i = 0; i < 5; ++i) {
        if (std::isnan(values[i])) {
            isNew = true;
            // A NaN key takes a fresh number and is never stored, so count_ also counts these
            // unshared vertices.
            return count_++;
        }
        // Adding +0 turns -0 into +0, so the two zeros share one key as they compare equal.
        key[static_cast<std::size_t>(i)] = std::bit_cast<std::uint32_t>(values[i] + 0.0f);
    }
    // try_emplace keeps the first number for a repeated key: inserting position (1,2,3) with
    // texture (0,0) twice on an empty welder returns 0 both times, with isNew false the second
    // time.
    const auto [it, inserted] = indices_.try_emplace(key, count_);
    isNew = inserted;
    if (inserted)
        ++count_;
    return it->second;
}

} // namespace torsanel
