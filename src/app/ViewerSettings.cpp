#include "app/ViewerSettings.h"

#include <QDir>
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

// A share between 0 and 1, else the default.
float Share(const QSettings& settings, const QString& key, float fallback) {
    bool ok = false;
    const float value = settings.value(key).toFloat(&ok);
    return ok && std::isfinite(value) && value >= 0.0f && value <= 1.0f ? value : fallback;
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
    for (const SectionOrientation o :
         {SectionOrientation::Transverse, SectionOrientation::Coronal, SectionOrientation::Sagittal}) {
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
    const QSettings settings(path_, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return state;
    state.windowGeometry = settings.value(kGeometry).toByteArray();
    state.leftShare = Share(settings, kLeftShare, state.leftShare);
    state.viewsShare = Share(settings, kViewsShare, state.viewsShare);
    state.sectionShare = Share(settings, kSectionShare, state.sectionShare);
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
