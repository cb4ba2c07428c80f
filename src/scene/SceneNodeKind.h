#pragma once

#include <cstdint>

namespace torsanel {

// The role a node answers with GetKind.
enum class SceneNodeKind : std::uint32_t {
    Group = 0,
    NonRender = 1,
    Transform = 2,
    Shape = 3,
    Material = 4,
    Render = 5,
};

} // namespace torsanel
