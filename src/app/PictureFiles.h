#pragma once

#include "app/FileFlow.h"
#include "app/IFileChooser.h"
#include "app/Panes.h"

#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>

namespace torsanel {

class OffscreenGLContext;

// Pictures of the 3D view: File > Save Picture... with its dialog, and the picture a run from the
// command line writes.
class PictureFiles {
  public:
    // context draws the pictures (the model's loader context).
    PictureFiles(FileFlow flow, const Panes& panes, OffscreenGLContext& context);

    // What the dialog offers first: the choices of the last picture saved (remembered between runs).
    const PictureOptions& Options() const { return options_; }
    void UseOptions(const PictureOptions& options) { options_ = options; }

    void Save();
    // A picture of the 3D view as it shows now (labels included, no buttons): size in pixels, laid
    // out as a view of layoutSize logical pixels (empty: size) and drawn in tiles of at most tileSize
    // (empty: as large as OpenGL allows). Null when it cannot be drawn.
    QImage Picture(QSize size, bool transparent, QSizeF layoutSize = {}, QSize tileSize = {});
    // Writes Picture to path as PNG without touching an earlier file there unless the whole picture
    // was written; false after a message naming the file and the reason.
    bool Write(const QString& path, QSize size, bool transparent, QSizeF layoutSize = {},
               QSize tileSize = {});

  private:
    FileFlow flow_;
    const Panes& panes_;
    OffscreenGLContext& context_;
    PictureOptions options_;
};

} // namespace torsanel
