#pragma once

#include "scene/math/Vec2.h"
#include "scene/math/Vec3.h"

#include <array>
#include <cstdint>
#include <unordered_map>

namespace torsanel {

// Gives corners with equal position and texture coordinate one shared vertex number, numbered in
// order of first occurrence. Equal means equal as numbers: 0.0 and -0.0 are the same, and a key
// holding a NaN equals nothing, so it always gets a vertex of its own.
class VertexWelder {
  public:
    explicit VertexWelder(std::size_t expectedKeys);
    // The key's vertex number; isNew tells whether this call created it.
    std::uint32_t Insert(Vec3 position, Vec2 texCoord, bool& isNew);
    std::uint32_t Count() const { return count_; }

  private:
    using Key = std::array<std::uint32_t, 5>;
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    std::unordered_map<Key, std::uint32_t, KeyHash> indices_;
    std::uint32_t count_ = 0;
};

} // namespace torsanel
