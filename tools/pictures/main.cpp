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
    if (args.size() > 2 || folder == "--help" || !QDir().mkpath(folder)) {
        std::fprintf(stderr, "usage: torsanel_pictures [output folder]\n");
        return 2;
    }

    const bool ok = torsanel::WriteButtonFaces(folder) && torsanel::WriteCheckImages(folder) &&
                    torsanel::WriteSplashPicture(folder) && torsanel::WriteIcon(folder);
    if (ok)
        std::printf("pictures written to %s\n", qPrintable(folder));
    return ok ? 0 : 1;
}
