#pragma once

namespace torsanel {

// The one table from the program's picture ids to their file names in src/resources/pictures; nullptr
// for an unknown id. The picture drawing tool writes the files under these names.
const char* PictureFileName(int id);

} // namespace torsanel
