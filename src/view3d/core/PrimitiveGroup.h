#pragma once

#include <cstdint>
#include <vector>

namespace torsanel {

// One draw batch of a mesh: a triangle strip or independent triangles, as vertex indices.
struct PrimitiveGroup {
    enum class Kind : std::uint32_t {
        Strip = 0, // triangle strip; odd triangles are drawn with their first two indices swapped
        List = 1,  // independent triangles, three indices each
    };

    Kind kind = Kind::List;
    std::vector<std::uint16_t> indices; // in drawing order

    friend bool operator==(const PrimitiveGroup&, const PrimitiveGroup&) = default;
};

} // namespace torsanel
