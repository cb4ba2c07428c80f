#include "PictureFile.h"

#include "resources/PictureFileName.h"

#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>

namespace torsanel {

bool SavePicture(const QImage& image, int id, const QString& folder) {
    const char* file = PictureFileName(id);
    if (!file) {
        std::fprintf(stderr, "no file name for picture %d\n", id);
        return false;
    }
    const QString path = QDir(folder).filePath(QString::fromLatin1(file));
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace torsanel
