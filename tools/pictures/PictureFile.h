#pragma once

class QImage;
class QString;

namespace torsanel {

// Writes the picture of a resource id under the file name the program looks it up by; a picture drawn
// at scale 2 under that name with "@2x" before the extension.
bool SavePicture(const QImage& image, int id, const QString& folder, int scale = 1);

} // namespace torsanel
