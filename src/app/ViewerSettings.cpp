#include "app/ViewerSettings.h"

#include "scene/RegularFile.h"
#include "scene/SaveFileAtomically.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <cmath>

namespace torsanel {

namespace {

// The keys of the file; their names are what a person editing it reads.
const QString kGeometry = QStringLiteral("window/geometry");
const QString kLeftShare = QStringLiteral("window/viewsBesideListShare");
const QString kViewsShare = QStringLiteral("window/viewsAboveInformationShare");
const QString kSectionShare = QStringLiteral("window/view3dBesideSectionShare");
const QString kTreeMode = QStringLiteral("list/treeMode");
const QString kOrientation = QStringLiteral("section/orientation");
const QString kRadiological = QStringLiteral("section/radiological");
const QString kCut3D = QStringLiteral("section/cut3d");
const QString kLastFolder = QStringLiteral("files/lastFolder");
const QString kPictureScale = QStringLiteral("picture/scale");
const QString kPictureTransparent = QStringLiteral("picture/transparent");

// A settings file is a few hundred bytes; a larger one is no settings file of this program.
constexpr qint64 kMaxSettingsBytes = 1024 * 1024;

// The smallest share a pane keeps of its split: a dragged splitter may leave less, but a start with
// a view collapsed shows nothing there (the 3D view draws no frame at all).
constexpr float kSmallestShare = 0.05f;

// A share that leaves both sides of the split room, else the default. With closable, 1 is also a
// share: the second side closed (the section view).
float Share(const QSettings& settings, const QString& key, float fallback, bool closable = false) {
    bool ok = false;
    const float value = settings.value(key).toFloat(&ok);
    if (!ok || !std::isfinite(value))
        return fallback;
    if (closable && value == 1.0f)
        return value;
    return value >= kSmallestShare && value <= 1.0f - kSmallestShare ? value : fallback;
}

// "true" or "false" only: anything else is the default.
bool Switch(const QSettings& settings, const QString& key, bool fallback) {
    const QString text = settings.value(key).toString();
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    return fallback;
}

SectionOrientation Orientation(const QSettings& settings, SectionOrientation fallback) {
    const QString text = settings.value(kOrientation).toString();
    for (const SectionOrientation o : kSectionOrientations) {
        if (text == QLatin1String(OrientationName(o)))
            return o;
    }
    return fallback;
}

} // namespace

QString ViewerSettings::UserFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Torsanel/Torsanel.ini");
}

ViewerSettings ViewerSettings::ReadOnly(QString path) {
    ViewerSettings settings(std::move(path));
    settings.writable_ = false;
    return settings;
}

RememberedState ViewerSettings::Read() const {
    RememberedState state;
    if (path_.isEmpty())
        return state;
    // A FIFO would stop the start for ever and a device never ends: only a regular file of a size a
    // settings file can have is read. QSettings opens it itself, so it is looked at first.
    if (!RegularFileProblem(QFile::encodeName(path_).toStdString()).empty() ||
        QFileInfo(path_).size() > kMaxSettingsBytes)
        return state;
    const QSettings settings(path_, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return state;
    state.windowGeometry = settings.value(kGeometry).toByteArray();
    state.leftShare = Share(settings, kLeftShare, state.leftShare);
    state.viewsShare = Share(settings, kViewsShare, state.viewsShare);
    state.sectionShare = Share(settings, kSectionShare, state.sectionShare, true);
    state.treeMode = Switch(settings, kTreeMode, state.treeMode);
    state.orientation = Orientation(settings, state.orientation);
    state.radiological = Switch(settings, kRadiological, state.radiological);
    state.cut3D = Switch(settings, kCut3D, state.cut3D);
    state.lastFolder = settings.value(kLastFolder).toString();
    bool ok = false;
    const int scale = settings.value(kPictureScale).toInt(&ok);
    if (ok && scale >= 1 && scale <= 4)
        state.picture.scale = scale;
    state.picture.transparent = Switch(settings, kPictureTransparent, state.picture.transparent);
    return state;
}

void ViewerSettings::Write(const RememberedState& state) const {
    if (path_.isEmpty() || !writable_)
        return;
    // The first run makes the folder.
    QDir().mkpath(QFileInfo(path_).absolutePath());
    // QSettings saves beside the file and renames, as every save of the program does; it is left
    // to save only where that save would (never over a FIFO, a device or a link to nothing).
    if (!SaveTargetProblem(QFile::encodeName(path_).toStdString()).empty())
        return;
    QSettings settings(path_, QSettings::IniFormat);
    // Rewritten whole: what a damaged file held is not kept.
    settings.clear();
    settings.setValue(kGeometry, state.windowGeometry);
    settings.setValue(kLeftShare, state.leftShare);
    settings.setValue(kViewsShare, state.viewsShare);
    settings.setValue(kSectionShare, state.sectionShare);
    settings.setValue(kTreeMode, state.treeMode ? QStringLiteral("true") : QStringLiteral("false"));
    settings.setValue(kOrientation, QLatin1String(OrientationName(state.orientation)));
    settings.setValue(kRadiological, state.radiological ? QStringLiteral("true") : QStringLiteral("false"));
    settings.setValue(kCut3D, state.cut3D ? QStringLiteral("true") : QStringLiteral("false"));
    settings.setValue(kLastFolder, state.lastFolder);
    settings.setValue(kPictureScale, state.picture.scale);
    settings.setValue(kPictureTransparent,
                      state.picture.transparent ? QStringLiteral("true") : QStringLiteral("false"));
    settings.sync();
}

} // namespace torsanel
