#include "resources/BitmapPath.h"

#include "resources/PictureFileName.h"

#include <QtGlobal>

// The compiled-in resources of a static library register only when something refers to them. (The
// macro declares a global function, so this cannot live in a namespace.)
static bool RegisterPictures() {
    Q_INIT_RESOURCE(pictures);
    return true;
}

namespace torsanel {

QString BitmapPath(int id) {
    static const bool registered = RegisterPictures();
    Q_UNUSED(registered);
    const char* file = PictureFileName(id);
    return file ? QStringLiteral(":/pictures/") + QLatin1String(file) : QString();
}

QPixmap HighResolutionBitmap(int id) {
    static const bool registered = RegisterPictures();
    Q_UNUSED(registered);
    const std::string file = ScaledPictureFileName(id, 2);
    if (file.empty())
        return {};
    QPixmap pixmap(QStringLiteral(":/pictures/") + QString::fromStdString(file));
    pixmap.setDevicePixelRatio(2.0);
    return pixmap;
}

} // namespace torsanel
