#pragma once

#include <string>
#include <vector>

namespace torsanel {

// One structure of the node list: its name, the folders it stands in (paths with '.' between folder
// names), the render nodes it binds, its page (relative to the viewer's folder; empty for none)
// and whether its nodes start hidden.
struct NodeListEntry {
    std::string name;
    std::vector<std::string> folders;
    std::vector<std::string> nodes;
    std::string page;
    bool hidden = false;
};

} // namespace torsanel
