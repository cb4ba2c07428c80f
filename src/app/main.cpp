// The viewer: reads the model, the node list and the start page from the folder of the program (or
// --data-dir) and shows them.
#include "app/OpenedFile.h"
#include "app/Run.h"
#include "app/StartOptions.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <cstring>
#include <malloc.h>

namespace {

// Whether Qt has a window system to talk to: a display, or a platform the user chose. Without one
// Qt's default platform aborts the process.
bool HasDisplay(int argc, char** argv) {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        if (!qEnvironmentVariableIsEmpty(name))
            return true;
    }
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0)
            return true;
    }
    return false;
}

// A run that only prints: a complaint about the command line, the help or the version. Answers the
// exit status, or -1 when the run is more than that.
int PrintOnly(const torsanel::StartOptions& options) {
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "torsanel: %s\n%s", qPrintable(options.error),
                     qPrintable(torsanel::StartOptionsHelp()));
        // A picture run that cannot be done fails with 1, as one that could not write its picture.
        return torsanel::AsksForPicture(QCoreApplication::arguments()) ? 1 : 2;
    }
    if (options.help) {
        std::fputs(qPrintable(torsanel::StartOptionsHelp()), stdout);
        return 0;
    }
    if (options.version) {
        std::fputs(qPrintable(torsanel::VersionText()), stdout);
        return 0;
    }
    return -1;
}

QtMessageHandler usualMessages = nullptr;

// Without a display every widget exists but none is shown; the 3D view's widget warns that it
// cannot draw, which a picture run never asks of it.
void QuietMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text == QLatin1String("QOpenGLWidget is not supported on this platform."))
        return;
    if (usualMessages)
        usualMessages(type, context, text);
}

} // namespace

int main(int argc, char** argv) {
    // Preparing the meshes allocates and frees large buffers one model part after another; by default
    // glibc hands them back to the system each time and the next part faults the same pages in anew,
    // slowly here. Keep them in the heap: start-up takes fewer page faults, the peak stays the same.
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    // Every view's context shares the objects the model was read into.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);

    if (!HasDisplay(argc, argv)) {
        // Printing needs no window system, and a picture draws on Qt's offscreen platform with OpenGL
        // that needs no display; the window itself cannot be shown.
        bool picture = false;
        {
            QCoreApplication application(argc, argv);
            const torsanel::StartOptions options = torsanel::ParseStartOptions(QCoreApplication::arguments());
            if (const int status = PrintOnly(options); status >= 0)
                return status;
            picture = torsanel::NeedsNoWindow(options);
        }
        if (!picture) {
            std::fputs(
                "torsanel: the viewer needs a display (DISPLAY is not set); only --picture, --help and "
                "--version run without one\n",
                stderr);
            return 1;
        }
        qputenv("QT_QPA_PLATFORM", "offscreen");
        usualMessages = qInstallMessageHandler(QuietMessages);
    }

    QApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Torsanel"));
    torsanel::StartOptions options = torsanel::ParseStartOptions(QCoreApplication::arguments());
    if (const int status = PrintOnly(options); status >= 0)
        return status;
    if (!torsanel::ResolveOpenedFile(options)) {
        // Started from a file manager, nobody reads standard error: a window run says it in a box too.
        std::fprintf(stderr, "torsanel: %s\n", qPrintable(options.error));
        if (options.screenshot.isEmpty() && options.picture.isEmpty())
            QMessageBox::critical(nullptr, QStringLiteral("Torsanel"), options.error);
        return 1;
    }
    return torsanel::Run(options);
}
