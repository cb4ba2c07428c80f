#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

namespace torsanel {

class ISceneNode;

// The first line of a visibility set file; every further line names one visible render node.
inline constexpr std::string_view kVisibilitySetHeader = "Torsanel Visibility Set 1";

// Writes the names of the visible indexed render nodes, in byte order, with CR LF line ends. The file
// is written beside path under another name and then renamed over it, so a failed save leaves the
// previous file whole. Answers an empty text on success, else a message for the user.
std::string SaveVisibilitySet(ISceneNode& sceneRoot, const std::string& path);

// Shows the indexed render nodes the file names and hides the other indexed ones. The whole file is
// read first: a file that cannot be read or does not start with the header changes no flag. Answers
// an empty text on success, else a message for the user.
std::string LoadVisibilitySet(ISceneNode& sceneRoot, const std::string& path);
// The same over text that is already open; the message gives only the reason.
std::string LoadVisibilitySet(ISceneNode& sceneRoot, std::istream& in);

} // namespace torsanel
