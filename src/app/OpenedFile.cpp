#include "app/OpenedFile.h"

#include "app/StartOptions.h"
#include "scene/DataFiles.h"
#include "selection/VisibilitySet.h"
#include "viewfile/ViewFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace torsanel {

namespace {

// Enough of a file's start to tell the kinds apart: the set's header line, or a view file's format key
// (which follows at most a few comment lines).
constexpr qint64 kHeadBytes = 4096;

QString ModelFileIn(const QString& folder) {
    return QDir(folder).filePath(QLatin1String(data_files::kModel));
}

// The first bytes without a UTF-8 byte order mark.
QByteArray Head(QFile& file) {
    QByteArray head = file.read(kHeadBytes);
    if (head.startsWith("\xEF\xBB\xBF"))
        head.remove(0, 3);
    return head;
}

bool IsVisibilitySet(const QByteArray& head) {
    const QByteArray header(kVisibilitySetHeader.data(), qsizetype(kVisibilitySetHeader.size()));
    if (!head.startsWith(header))
        return false;
    const QByteArray rest = head.mid(header.size());
    return rest.isEmpty() || rest.startsWith('\r') || rest.startsWith('\n');
}

// A JSON object (after blanks and comments) that names the view file format as a string.
bool IsViewFile(const QByteArray& head) {
    qsizetype i = 0;
    while (i < head.size()) {
        if (QChar::isSpace(uchar(head[i]))) {
            ++i;
        } else if (head.mid(i, 2) == "//") {
            const qsizetype end = head.indexOf('\n', i);
            i = end < 0 ? head.size() : end + 1;
        } else if (head.mid(i, 2) == "/*") {
            const qsizetype end = head.indexOf("*/", i + 2);
            i = end < 0 ? head.size() : end + 2;
        } else {
            break;
        }
    }
    if (i >= head.size() || head[i] != '{')
        return false;
    const QByteArray format =
        '"' + QByteArray(kViewFileFormat.data(), qsizetype(kViewFileFormat.size())) + '"';
    return head.indexOf(format, i) >= 0;
}

} // namespace

OpenedFile ClassifyOpenedFile(const QString& path) {
    OpenedFile opened;
    const QFileInfo info(path);
    opened.path = info.absoluteFilePath();
    if (!info.exists()) {
        opened.error = QStringLiteral("there is no such file or folder");
        return opened;
    }
    if (info.isDir()) {
        opened.kind = OpenedFileKind::ModelFolder;
        if (!QFileInfo(ModelFileIn(opened.path)).isFile())
            opened.error =
                QStringLiteral("the folder holds no model (%1)").arg(QLatin1String(data_files::kModel));
        return opened;
    }
    if (!info.isFile()) {
        opened.error = QStringLiteral("it is not a file");
        return opened;
    }
    // The model file itself stands for its folder, which holds the node list and the pages too.
    if (info.fileName() == QLatin1String(data_files::kModel)) {
        opened.kind = OpenedFileKind::ModelFolder;
        opened.path = info.absolutePath();
        return opened;
    }
    QFile file(opened.path);
    if (!file.open(QIODevice::ReadOnly)) {
        opened.error = QStringLiteral("it cannot be read: ") + file.errorString();
        return opened;
    }
    const QByteArray head = Head(file);
    if (IsVisibilitySet(head)) {
        opened.kind = OpenedFileKind::VisibilitySet;
    } else if (IsViewFile(head)) {
        opened.kind = OpenedFileKind::ViewFile;
    } else {
        opened.error = QStringLiteral("it is neither a view file, a visibility set nor a model folder");
    }
    return opened;
}

bool ResolveOpenedFile(StartOptions& options) {
    if (options.file.isEmpty())
        return true;
    const OpenedFile opened = ClassifyOpenedFile(options.file);
    const auto refuse = [&](const QString& reason) {
        options.error = QStringLiteral("cannot open %1: %2").arg(options.file, reason);
        return false;
    };
    if (!opened.error.isEmpty())
        return refuse(opened.error);
    switch (opened.kind) {
    case OpenedFileKind::ModelFolder:
        if (!options.dataDirectory.isEmpty())
            return refuse(QStringLiteral("a model folder and --data-dir cannot be given together"));
        options.dataDirectory = opened.path;
        break;
    case OpenedFileKind::ViewFile:
        if (!options.view.isEmpty())
            return refuse(QStringLiteral("a view file and --view cannot be given together"));
        options.view = opened.path;
        break;
    case OpenedFileKind::VisibilitySet: {
        if (!options.visibilitySet.isEmpty())
            return refuse(QStringLiteral("a visibility set and --set cannot be given together"));
        options.visibilitySet = opened.path;
        // A set keeps no note of its model: one saved inside a model folder belongs to that model.
        const QString folder = QFileInfo(opened.path).absolutePath();
        if (options.dataDirectory.isEmpty() && QFileInfo(ModelFileIn(folder)).isFile())
            options.dataDirectory = folder;
        break;
    }
    }
    return true;
}

} // namespace torsanel
