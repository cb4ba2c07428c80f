/*
 * Saves one image as PNG in the folder under the name ScaledPictureFileName gives for the id and
 * scale, writing a message to stderr and returning false when there is no name or the write fails.
 */
#include "PictureFile.h"

#include "resources/PictureFileName.h"

#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>

namespace torsanel {

bool SavePicture(const QImage& image, int id, const QString& folder, int scale) {
    const std::string file = ScaledPictureFileName(id, scale);
    // An empty name means the id and scale have no file name.
    if (file.empty()) {
        std::fprintf(stderr, "no file name for picture %d\n", id);
        return false;
    }
    const QString path = QDir(folder).filePath(QString::fromStdString(file));
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace torsanel
