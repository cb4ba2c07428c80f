#pragma once

#include <string>
#include <string_view>

namespace torsanel {

// Writes text to path through a new file beside it that is then renamed over it, so a failed save
// leaves the previous file whole and a reader never sees half a file. A path that is a symbolic link
// replaces the file it points to, and a file saved over keeps its permissions. The new file is named
// after kind (".tnvs-PID-N.tmp" for ".tnvs"). Answers an empty text on success, else the reason (the
// system's words).
std::string SaveFileAtomically(const std::string& path, std::string_view text, std::string_view kind);

} // namespace torsanel
