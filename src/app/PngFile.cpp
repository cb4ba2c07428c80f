/*
 * Encodes the picture as PNG in memory first, so a failed encoding returns before the file on disk
 * is touched; only finished bytes reach SaveFileAtomically.
 */
#include "app/PngFile.h"

#include "scene/SaveFileAtomically.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>

namespace torsanel {

FileResult SavePng(const QImage& picture, const QString& path, int quality) {
    // The path in the file system's encoding, used for the write and in messages.
    const std::string file = QFile::encodeName(path).toStdString();
    const char* failedTo = "Cannot write the picture";
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setQuality(quality);
    if (!writer.write(picture))
        return FileResult::Failed(file, writer.errorString().toStdString()).Saying(failedTo);
    return SaveFileAtomically(file, std::string_view(bytes.constData(), bytes.size()), ".png")
        .Saying(failedTo);
}

} // namespace torsanel
