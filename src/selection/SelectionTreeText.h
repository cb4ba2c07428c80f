#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>

namespace torsanel {

class ISceneNode;
class RootSelectionNode;

// The tree as tree mode shows it, one line per item, indented two spaces per level:
// "Organs [folder, Mixed]", "Heart [2 nodes, On]". Entries that stand in no folder, which tree mode
// leaves out, follow under "Not in any folder:". generation must be one not used on this tree yet.
std::string FormatSelectionTree(RootSelectionNode& root, std::uint32_t generation);

// Reads the node list at nodeListPath over sceneRoot, writes each message of the reader to messages
// as "title: text" while reading, then the tree to tree. Answers the number of messages.
std::size_t WriteNodeListReport(ISceneNode& sceneRoot, const std::string& nodeListPath,
                                const std::string& errorLogPath, std::ostream& tree, std::ostream& messages);

} // namespace torsanel
