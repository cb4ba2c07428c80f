#include "app/DataDirectory.h"

#include <QCoreApplication>
#include <QDir>

namespace torsanel {

QString ExecutableDirectory() {
    return QCoreApplication::applicationDirPath() + QLatin1Char('/');
}

QString DataDirectoryFor(const QString& folder) {
    if (folder.isEmpty())
        return ExecutableDirectory();
    QString directory = QDir(folder).absolutePath();
    if (!directory.endsWith(QLatin1Char('/')))
        directory += QLatin1Char('/');
    return directory;
}

} // namespace torsanel
