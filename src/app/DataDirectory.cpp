/*
 * Works out which data folder the viewer reads. A folder the caller names is made absolute. An
 * empty one falls back to a search that tries the program's folder, then the installed location,
 * and takes the first that holds the model file. Every answer ends in one slash.
 */
#include "app/DataDirectory.h"

#include "scene/DataFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace torsanel {

namespace {

QString WithSlash(QString directory) {
    if (!directory.endsWith(QLatin1Char('/')))
        directory += QLatin1Char('/');
    return directory;
}

} // namespace

QString ExecutableDirectory() {
    return QCoreApplication::applicationDirPath() + QLatin1Char('/');
}

QString DefaultDataDirectory(const QString& programDirectory) {
    const QString beside = WithSlash(programDirectory);
    if (QFileInfo::exists(beside + QLatin1String(data_files::kModel)))
        return beside;
    // cleanPath collapses the relative part joined to beside, so the existence check and the
    // answer both use a plain path.
    const QString installed = WithSlash(QDir::cleanPath(beside + QStringLiteral(TORSANEL_INSTALLED_DATA)));
    if (QFileInfo::exists(installed + QLatin1String(data_files::kModel)))
        return installed;
    // Neither: the start says which model file it missed, beside the program.
    return beside;
}

QString DataDirectoryFor(const QString& folder) {
    if (folder.isEmpty())
        return DefaultDataDirectory(ExecutableDirectory());
    return WithSlash(QDir(folder).absolutePath());
}

} // namespace torsanel
