// The viewer: reads the model, the node list and the start page from the folder of the program (or
// --data-dir) and shows them.
#include "app/OpenedFile.h"
#include "app/Run.h"
#include "app/StartOptions.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <malloc.h>

int main(int argc, char** argv) {
    // Preparing the meshes allocates and frees large buffers one model part after another; by default
    // glibc hands them back to the system each time and the next part faults the same pages in anew,
    // slowly here. Keep them in the heap: start-up takes fewer page faults, the peak stays the same.
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    // Every view's context shares the objects the model was read into.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Torsanel"));

    torsanel::StartOptions options = torsanel::ParseStartOptions(QCoreApplication::arguments());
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
    if (!torsanel::ResolveOpenedFile(options)) {
        // Started from a file manager, nobody reads standard error: a window run says it in a box too.
        std::fprintf(stderr, "torsanel: %s\n", qPrintable(options.error));
        if (options.screenshot.isEmpty() && options.picture.isEmpty())
            QMessageBox::critical(nullptr, QStringLiteral("Torsanel"), options.error);
        return 1;
    }
    return torsanel::Run(options);
}
