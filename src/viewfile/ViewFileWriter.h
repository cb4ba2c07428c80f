#pragma once

#include "scene/FileResult.h"
#include "viewfile/ViewFile.h"

#include <string>

namespace torsanel {

// The text of view: JSON, two spaces to a level, the keys in the order docs/view-files.md gives them
// and only the parts view holds ("frame" only when true). Names that are not UTF-8 are written as
// ViewFileName makes them. Numbers are written as the shortest text that reads back as the same float.
std::string ViewFileText(const ViewFile& view);

// Writes view to path atomically (see SaveFileAtomically). A failure is told as "Failed to save view
// file".
FileResult SaveViewFile(const ViewFile& view, const std::string& path);

} // namespace torsanel
