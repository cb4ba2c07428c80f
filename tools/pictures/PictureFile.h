#pragma once

class QImage;
class QString;

namespace torsanel {

// Writes the picture of a resource id under the file name the program looks it up by.
bool SavePicture(const QImage& image, int id, const QString& folder);

} // namespace torsanel
