// The viewer: reads the model, the node list and the start page from the folder of the program (or
// --data-dir) and shows them.
#include "app/Run.h"
#include "app/StartOptions.h"

#include <QApplication>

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

    const torsanel::StartOptions options = torsanel::ParseStartOptions(QCoreApplication::arguments());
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
    return torsanel::Run(options);
}
