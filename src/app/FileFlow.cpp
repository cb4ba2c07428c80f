/*
 * Stores an answered path's absolute folder for the next dialog.
 */
#include "app/FileFlow.h"

#include <QFileInfo>

namespace torsanel {

void FileFlow::Remember(const QString& path) const {
    lastFolder = QFileInfo(path).absolutePath();
}

} // namespace torsanel
