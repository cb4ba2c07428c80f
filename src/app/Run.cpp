#include "app/Run.h"

#include "app/Application.h"
#include "app/IFileChooser.h"
#include "app/MainWindow.h"
#include "app/MessageBoxSink.h"
#include "app/OpenedFile.h"
#include "app/PictureFiles.h"
#include "app/PngFile.h"
#include "app/RunningViewer.h"
#include "app/StartOptions.h"
#include "app/ViewFiles.h"
#include "app/ViewerSettings.h"
#include "app/VisibilitySetFiles.h"
#include "commands/StructureNames.h"
#include "panes/view3d/OpenGLWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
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
    // Light compression: the file is a few times larger than at the default level, written in a
    // fraction of the time, and a screenshot run ends when it is written.
    constexpr int kFastPng = 80;
    if (const FileResult saved = SavePng(picture, path, kFastPng); !saved) {
        std::fprintf(stderr, "torsanel: cannot write %s: %s\n", qPrintable(path), saved.reason.c_str());
        return false;
    }
    return true;
}

// The view a picture of size stands for: the same shape, at most 1024 x 768 (a picture smaller than
// that is its own view). Labels are laid out at it and drawn at the picture's scale, and it is the
// size of the parts a larger picture is drawn in.
QSizeF PictureViewSize(QSize size) {
    const double scale = std::max(1.0, std::min(size.width() / double(kDefaultPictureSize.width()),
                                                size.height() / double(kDefaultPictureSize.height())));
    return QSizeF(size) / scale;
}

// Draws only the 3D view, with no window shown, into the file the options name.
// In the order a person would: a set, then a view, then the selection, then the framing. False when
// a set or view file was refused (a message said why).
bool ApplyStartOptions(Application& app, const StartOptions& options) {
    bool applied = true;
    if (!options.visibilitySet.isEmpty())
        applied = app.setFiles().LoadFile(options.visibilitySet) && applied;
    if (!options.view.isEmpty())
        applied = app.viewFiles().OpenFile(options.view) && applied;
    if (!options.select.isEmpty()) {
        std::vector<std::string> names;
        for (const QString& name : options.select)
            names.push_back(name.toStdString());
        // As the list shows them, folders included; the last one's page shown.
        const ResolvedNames resolved = ResolveNames(*app.structures(), names, true);
        app.selection().Set(resolved.nodes, PageRule::Show);
        app.notes().TellNotFound(QStringLiteral("--select"), resolved.unknown, {});
    }
    // The selection, or with none the visible structures.
    if (options.frame)
        app.requests().RunStructureCommand(StructureCommand::FrameSelection, nullptr);
    return applied;
}

int WritePicture(const StartOptions& options) {
    MessageBoxSink messages(false);
    DialogFileChooser files;
    Application app(messages, files);
    app.UseDataDirectory(options.dataDirectory);
    app.notes().ToStandardError(true);
    if (!app.Init(false))
        return 1;
    // The picture shows what the set, the view and the selection make of the view.
    if (!ApplyStartOptions(app, options))
        return 1;
    const QSize size = options.pictureSize.isValid() ? options.pictureSize : kDefaultPictureSize;
    const QSizeF view = PictureViewSize(size);
    if (!app.pictureFiles().Write(options.picture, size, options.transparent, view, view.toSize()))
        return 1;
    // Nobody saw the messages in a box: a run that had any did not go as it should.
    return messages.Count() == 0 ? 0 : 1;
}

// The question a running viewer asks when a file is opened while it runs.
bool AskToOpenHere(Application& app, const QString& path) {
    QWidget* window = app.mainWindow();
    window->raise();
    window->activateWindow();
    QMessageBox question(QMessageBox::Question, QStringLiteral("Open File"),
                         QStringLiteral("Open %1 in this window?").arg(QFileInfo(path).fileName()),
                         QMessageBox::NoButton, window);
    question.setInformativeText(QStringLiteral("Open Here replaces what this window shows; New Window opens "
                                               "the file in a window of its own."));
    QPushButton* here = question.addButton(QStringLiteral("Open Here"), QMessageBox::AcceptRole);
    question.addButton(QStringLiteral("New Window"), QMessageBox::RejectRole);
    question.setDefaultButton(here);
    question.exec();
    return question.clickedButton() == here;
}

// Opens a file handed over by a second viewer, as File > Open View or Load Visible Set would.
void OpenHandedFile(Application& app, const QString& path) {
    const OpenedFile opened = ClassifyOpenedFile(path);
    if (opened.kind == OpenedFileKind::VisibilitySet && opened.error.isEmpty())
        app.setFiles().LoadFile(opened.path);
    else
        app.viewFiles().OpenFile(opened.path); // also says why a file that changed meanwhile cannot be opened
}

// How long a second viewer waits for the running one's user to answer before it opens its own window.
constexpr int kHandOverAnswerMs = 120000;

} // namespace

bool OffersToRunningViewer(const StartOptions& options) {
    // A model folder needs a window of its own; picture runs and runs without settings stay alone.
    return !options.file.isEmpty() && options.screenshot.isEmpty() && options.picture.isEmpty() &&
           !options.noSettings && options.dataDirectory.isEmpty() &&
           (!options.view.isEmpty() || !options.visibilitySet.isEmpty());
}

int Run(const StartOptions& options) {
    if (!options.picture.isEmpty())
        return WritePicture(options);
    const QString runningViewer = RunningViewerName(ViewerSettings::UserFile());
    if (OffersToRunningViewer(options)) {
        const QString path = !options.view.isEmpty() ? options.view : options.visibilitySet;
        if (HandToRunningViewer(runningViewer, path, kHandOverAnswerMs) == HandOver::Opened)
            return 0;
    }
    const bool screenshot = !options.screenshot.isEmpty();
    MessageBoxSink messages(!screenshot);
    DialogFileChooser files;
    Application app(messages, files);
    app.UseDataDirectory(options.dataDirectory);
    app.notes().ToStandardError(screenshot);
    // A run that only draws a picture shows the window as the user keeps it but changes nothing.
    if (!options.noSettings) {
        app.UseSettings(screenshot ? ViewerSettings::ReadOnly(ViewerSettings::UserFile())
                                   : ViewerSettings(ViewerSettings::UserFile()));
    }
    if (!app.Init())
        return 1;
    ApplyStartOptions(app, options);
    if (screenshot) {
        // A picture run never moves the view: no simplified meshes.
        app.view()->SetMakesDetailLevels(false);
        if (!SaveScreenshot(app, options.screenshot))
            return 1;
        // Nobody saw the messages in a box: a run that had any did not go as it should.
        return messages.Count() == 0 ? 0 : 1;
    }
    // Files opened later come to this window when its user wants; viewers without settings (tests,
    // a trial) take none.
    RunningViewerServer server(
        runningViewer, [&app](const QString& path) { return AskToOpenHere(app, path); },
        [&app](const QString& path) { OpenHandedFile(app, path); });
    if (!options.noSettings)
        server.Listen();
    return QApplication::exec();
}

} // namespace torsanel
