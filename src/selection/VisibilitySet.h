#pragma once

#include "scene/FileResult.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace torsanel {

class ISceneNode;

// The first line of a visibility set file; every further line names one visible render node.
inline constexpr std::string_view kVisibilitySetHeader = "Torsanel Visibility Set 1";
// The largest set read, as for view files: a set of the largest model is a small part of it.
inline constexpr std::uint64_t kMaxVisibilitySetBytes = 4 * 1024 * 1024;

// Writes the names of the visible indexed render nodes, in byte order, with CR LF line ends. The file
// is written beside path under another name and then renamed over it, so a failed save leaves the
// previous file whole. A failure is told as "Failed to save visibility set".
FileResult SaveVisibilitySet(ISceneNode& sceneRoot, const std::string& path);

// What a load did. A refused file changed no flag; file says why, told as "Failed to load visibility
// set". A loaded one may have named render nodes this model does not have.
struct [[nodiscard]] VisibilitySetLoad {
    FileResult file;
    // The names of the file that the model lacks, each counted once (a line longer than every name
    // of the model counts as one).
    std::size_t namesNotFound = 0;

    explicit operator bool() const { return file.Ok(); }
};

// Shows the indexed render nodes the file names and hides the other indexed ones. The whole file is
// read first: a file that cannot be read, is no regular file, is larger than kMaxVisibilitySetBytes,
// does not start with the header (a UTF-8 byte order mark before it is allowed), or names only render
// nodes this model lacks (a set of another model) changes no flag. Lines may end in LF, CR LF, or CR alone
// where the header's does. A file with the header alone names
// nothing and hides every indexed node.
VisibilitySetLoad LoadVisibilitySet(ISceneNode& sceneRoot, const std::string& path);
// The same over text that is already open; the result has no path, only the reason.
VisibilitySetLoad LoadVisibilitySet(ISceneNode& sceneRoot, std::istream& in);

} // namespace torsanel
