#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace torsanel {

// The other names every model gets for the structures it has, whatever made it: the abbreviations
// of the vertebrae (C1-C7, T1-T12, L1-L5, S1-S5), also inside longer names ("intervertebral disk
// of T5"), the numbered and ordinal forms of vertebrae and ribs ("thoracic vertebra 5", "left rib
// 5", "left 5th rib"), and common lay and Latin names of major structures ("collar bone",
// "clavicula"), with their left and right forms ("left collar bone", "clavicula sinistra").
class StandardOtherNames {
  public:
    // Nothing for a name the rules do not know.
    static std::vector<std::string> For(std::string_view name);
};

} // namespace torsanel
