#pragma once

#include <cstdint>

namespace torsanel {

// One flag summarised over every scene node a selection node reaches: bit 0 when some node has it
// clear, bit 1 when some node has it set. The tree view uses the value as its check image index.
enum class NodeState : std::uint8_t {
    Empty = 0, // reaches no scene node
    Off = 1,
    On = 2,
    Mixed = 3,
};

constexpr NodeState operator|(NodeState a, NodeState b) {
    return static_cast<NodeState>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}

constexpr NodeState& operator|=(NodeState& a, NodeState b) {
    return a = a | b;
}

// "Empty", "Off", "On" or "Mixed".
const char* NodeStateName(NodeState state);

// The state computed for one generation; a query with the same generation answers it unchanged.
// Generation 0 is never asked for, so a new node computes on its first query.
struct StateMemo {
    std::uint32_t generation = 0;
    NodeState state = NodeState::Empty;
};

} // namespace torsanel
