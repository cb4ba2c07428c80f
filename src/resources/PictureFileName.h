#pragma once

#include <string>

namespace torsanel {

// The one table from the program's picture ids to their file names in src/resources/pictures; nullptr
// for an unknown id. The picture drawing tool writes the files under these names.
const char* PictureFileName(int id);

// The file of the picture drawn at scale times its size for screens with several device pixels to a
// logical one: "reset_on@2x.png" for scale 2, the plain name for 1; empty for an unknown id.
std::string ScaledPictureFileName(int id, int scale);

} // namespace torsanel
