#include "app/DataDirectory.h"

#include <QCoreApplication>
#include <QDir>

namespace torsanel {

namespace {
QString g_dataDirectory;
} // namespace

QString ExecutableDirectory() {
    return QCoreApplication::applicationDirPath() + QLatin1Char('/');
}

void SetDataDirectory(const QString& folder) {
    if (folder.isEmpty()) {
        g_dataDirectory.clear();
        return;
    }
    g_dataDirectory = QDir(folder).absolutePath();
    if (!g_dataDirectory.endsWith(QLatin1Char('/')))
        g_dataDirectory += QLatin1Char('/');
}

QString DataDirectory() {
    return g_dataDirectory.isEmpty() ? ExecutableDirectory() : g_dataDirectory;
}

QString InDataDirectory(const QString& name) {
    return DataDirectory() + name;
}

} // namespace torsanel
