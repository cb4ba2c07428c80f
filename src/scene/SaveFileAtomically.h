#pragma once

#include "scene/FileResult.h"

#include <string>
#include <string_view>

namespace torsanel {

// Writes text to path through a new file beside it that is then renamed over it, so a failed save
// leaves the previous file whole and a reader never sees half a file. A path that is a symbolic link
// replaces the file it points to, and a file saved over keeps its permissions. Only a regular file, a
// missing file in an existing folder, or a link to a regular file is saved to: anything else (a
// device, a FIFO, a folder, a link to one of them or to nothing) is refused and left untouched. The
// new file is named after kind (".tnvs-PID-N.tmp" for ".tnvs"); those a killed save of this program
// left in the folder are removed at the next save there. Answers the path with the reason it failed
// (the system's words, or which kind of file the target is); the caller says what was being saved.
FileResult SaveFileAtomically(const std::string& path, std::string_view text, std::string_view kind);

// Why nothing may be saved at path under the rules above, or empty. For writers that must leave the
// writing itself to a library but keep these rules.
std::string SaveTargetProblem(const std::string& path);

} // namespace torsanel
