#include "app/Run.h"

#include "app/Application.h"
#include "app/IFileChooser.h"
#include "app/MainWindow.h"
#include "app/MessageBoxSink.h"
#include "app/StartOptions.h"
#include "app/ViewerSettings.h"
#include "view3d/qt/OpenGLWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>

#include <cstdio>

namespace torsanel {

namespace {

// How long a screenshot run waits for the first frame before it gives up.
constexpr int kFirstFrameTimeoutMs = 30000;

// Waits until the 3D view has put a frame on screen, then draws the whole main window into path.
bool SaveScreenshot(Application& app, const QString& path) {
    bool drawn = false;
    QObject::connect(app.view(), &QOpenGLWidget::frameSwapped, app.view(), [&drawn] { drawn = true; });
    QElapsedTimer clock;
    clock.start();
    while (!drawn && clock.elapsed() < kFirstFrameTimeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (!drawn) {
        std::fprintf(stderr, "torsanel: the 3D view drew no frame\n");
        return false;
    }
    const QImage picture = app.mainWindow()->grab().toImage();
    if (!picture.save(path, "PNG")) {
        std::fprintf(stderr, "torsanel: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int Run(const StartOptions& options) {
    const bool screenshot = !options.screenshot.isEmpty();
    MessageBoxSink messages(!screenshot);
    DialogFileChooser files;
    Application app(messages, files);
    app.UseDataDirectory(options.dataDirectory);
    // A run that only draws a picture shows the window as the user keeps it but changes nothing.
    if (!options.noSettings) {
        app.UseSettings(screenshot ? ViewerSettings::ReadOnly(ViewerSettings::UserFile())
                                   : ViewerSettings(ViewerSettings::UserFile()));
    }
    if (!app.Init())
        return 1;
    // In the order a person would: a set, then a view, then the selection, then the framing.
    if (!options.visibilitySet.isEmpty())
        app.LoadVisibilitySetFile(options.visibilitySet);
    if (!options.view.isEmpty())
        app.OpenViewFile(options.view);
    if (!options.select.isEmpty()) {
        std::vector<std::string> names;
        for (const QString& name : options.select)
            names.push_back(name.toStdString());
        app.SelectByNames(names);
    }
    if (options.frame)
        app.FrameSelection();
    if (screenshot) {
        // A picture run never moves the view: no simplified meshes.
        app.view()->SetMakesDetailLevels(false);
        if (!SaveScreenshot(app, options.screenshot))
            return 1;
        // Nobody saw the messages in a box: a run that had any did not go as it should.
        return messages.Count() == 0 ? 0 : 1;
    }
    return QApplication::exec();
}

} // namespace torsanel
