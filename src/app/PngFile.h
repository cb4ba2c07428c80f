#pragma once

#include "scene/FileResult.h"

#include <QString>

#include <string>

class QImage;

namespace torsanel {

// Encodes picture as PNG (quality as QImageWriter takes it, -1 for its default) and saves the bytes
// through SaveFileAtomically, so a full disk or a killed run leaves the old file whole and a device or
// FIFO is never written to. A failure is told as "Cannot write the picture".
FileResult SavePng(const QImage& picture, const QString& path, int quality = -1);

} // namespace torsanel
