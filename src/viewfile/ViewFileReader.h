#pragma once

#include "scene/FileResult.h"
#include "scene/math/SectionViewState.h"
#include "viewfile/ViewFile.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace torsanel {

// Past these a file is refused: no view of a model with thousands of structures comes near them, and
// they keep a damaged or hostile file from costing much time or memory.
inline constexpr std::size_t kMaxViewFileBytes = 4 * 1024 * 1024;
inline constexpr std::size_t kMaxViewNames = 100000;
inline constexpr std::size_t kMaxViewNameBytes = 4096;
inline constexpr std::size_t kMaxViewNesting = 64;
// Model units (millimetres): a thousand kilometres.
inline constexpr double kMaxViewCoordinate = 1e9;
// The section view's zoom limits, in pixels per model unit.
inline constexpr double kMinViewZoom = kMinSectionZoom;
inline constexpr double kMaxViewZoom = kMaxSectionZoom;
// Warnings past this many are counted in one last line.
inline constexpr std::size_t kMaxViewWarnings = 20;

struct ViewFileReadResult {
    // Default (empty) whenever the file was refused: nothing of a refused file is handed on.
    ViewFile view;
    // Told as "Failed to open view file".
    FileResult file;
    // One line per key this program does not know and ignored (a file of a later program).
    std::vector<std::string> warnings;

    explicit operator bool() const { return file.Ok(); }
};

// Reads the view file at path. It is refused, with the reason, when it cannot be read, is larger than
// kMaxViewFileBytes, is not JSON (// and /* */ comments are allowed), is not a view file of version
// kViewFileVersion, or has a key of a wrong type, a number that is not finite or out of range, or a
// list or name longer than the limits. Unknown keys are ignored with a warning.
ViewFileReadResult ReadViewFile(const std::string& path);
// The same over text already read; the result has no path, only the reason.
ViewFileReadResult ParseViewFile(std::string_view text);

} // namespace torsanel
