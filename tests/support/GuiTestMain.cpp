// The main of window and OpenGL tests: one QApplication for the whole program, made after context
// sharing is switched on, as the viewer does, so a model read on a loader context serves every view.
#include <QApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // Whatever a test starts, the user's own settings and data folders stay untouched.
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setApplicationName(QStringLiteral("torsanel-tests"));
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // Mesa's llvmpipe now and then deadlocks joining its drawing threads when the X connection closes
    // at exit (seen once in about a thousand test processes, which then hang until killed). A test
    // process has nothing left to keep once its results are written, so it leaves without tearing
    // the driver down.
    std::fflush(nullptr);
    std::_Exit(result);
}
