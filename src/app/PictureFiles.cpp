#include "app/PictureFiles.h"

#include "app/MainWindow.h"
#include "app/PngFile.h"
#include "panes/section/SectionWindow.h"
#include "panes/view3d/OpenGLWindow.h"

#include <QDir>

#include <algorithm>

namespace torsanel {

PictureFiles::PictureFiles(FileFlow flow, const Panes& panes, OffscreenGLContext& context)
    : flow_(flow), panes_(panes), context_(context) {}

QImage PictureFiles::Picture(QSize size, bool transparent, QSizeF layoutSize, QSize tileSize) {
    // Without a shown window the section view never gets its show event: it counts as shown where the
    // layout gives it room, so that a picture from the command line cuts the body as the window would.
    if (!panes_.mainWindow->isVisible())
        panes_.section->FitMarkerToLayout();
    ViewPictureRequest request;
    request.size = size;
    request.layoutSize = layoutSize;
    request.tileSize = tileSize;
    request.transparent = transparent;
    return panes_.view->Picture(context_, request);
}

bool PictureFiles::Write(const QString& path, QSize size, bool transparent, QSizeF layoutSize,
                         QSize tileSize) {
    const QImage picture = Picture(size, transparent, layoutSize, tileSize);
    const std::string file = QDir::toNativeSeparators(path).toStdString();
    if (picture.isNull()) {
        flow_.Tell("Cannot draw a picture of " + std::to_string(size.width()) + " x " +
                   std::to_string(size.height()) + " pixels for " + file);
        return false;
    }
    // Written beside the file and renamed over it at the end, so a failed write leaves what was there.
    if (const FileResult saved = SavePng(picture, path); !saved) {
        flow_.Tell("Cannot write the picture " + file + ": " + saved.reason);
        return false;
    }
    return true;
}

void PictureFiles::Save() {
    OpenGLWindow& view = *panes_.view;
    const qreal ratio = view.devicePixelRatioF();
    const QSize viewSize = view.size() * ratio;
    const PictureChoice choice =
        flow_.files.ChoosePictureToSave(panes_.mainWindow, flow_.lastFolder, viewSize, options_);
    if (choice.path.isEmpty())
        return;
    const int scale = std::clamp(choice.scale, 1, 4);
    // The next picture starts from this one's choices, in this run and the next.
    options_ = PictureOptions{scale, choice.transparent};
    // Tiles of the view's own framebuffer size: a picture larger than it is drawn in parts.
    Write(choice.path, viewSize * scale, choice.transparent, QSizeF(view.size()), viewSize);
}

} // namespace torsanel
