/*
 * Writes every generated picture: button faces, check images, splash picture and icon into the
 * first folder, desktop icons into the second, each defaulting to a build-time path. It exits with
 * 2 on bad usage, 1 if any picture fails, 0 otherwise.
 */
#include "BodyPictures.h"
#include "ButtonFaces.h"
#include "CheckImages.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv) {
    // Drawing text needs a GUI application, but no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QStringList args = QCoreApplication::arguments();
    const QString folder = args.size() > 1 ? args[1] : QStringLiteral(TORSANEL_PICTURES_DIR);
    const QString icons = args.size() > 2 ? args[2] : QStringLiteral(TORSANEL_DESKTOP_ICONS_DIR);
    // mkpath also creates missing parent folders and succeeds when the folder exists; "--help" is
    // recognised only as the first argument.
    if (args.size() > 3 || folder == "--help" || !QDir().mkpath(folder) || !QDir().mkpath(icons)) {
        std::fprintf(stderr, "usage: torsanel_pictures [output folder [desktop icons folder]]\n");
        return 2;
    }

    // The && chain stops at the first failing writer, so the groups after it are not written.
    const bool ok = torsanel::WriteButtonFaces(folder) && torsanel::WriteCheckImages(folder) &&
                    torsanel::WriteSplashPicture(folder) && torsanel::WriteIcon(folder) &&
                    torsanel::WriteDesktopIcons(icons);
    if (ok)
        std::printf("pictures written to %s, desktop icons to %s\n", qPrintable(folder), qPrintable(icons));
    return ok ? 0 : 1;
}
