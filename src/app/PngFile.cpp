#include "app/PngFile.h"

#include "scene/SaveFileAtomically.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>

namespace torsanel {

std::string SavePng(const QImage& picture, const QString& path, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setQuality(quality);
    if (!writer.write(picture))
        return writer.errorString().toStdString();
    return SaveFileAtomically(QFile::encodeName(path).toStdString(),
                              std::string_view(bytes.constData(), bytes.size()), ".png");
}

} // namespace torsanel
