/*
 * Turns a NodeState into the name that the text report prints.
 */
#include "selection/NodeState.h"

namespace torsanel {

const char* NodeStateName(NodeState state) {
    switch (state) {
    case NodeState::Empty:
        return "Empty";
    case NodeState::Off:
        return "Off";
    case NodeState::On:
        return "On";
    case NodeState::Mixed:
        return "Mixed";
    }
    // A value outside the four enumerators also reads as Empty.
    return "Empty";
}

} // namespace torsanel
