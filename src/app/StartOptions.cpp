#include "app/StartOptions.h"

#include <QCommandLineParser>

namespace torsanel {

namespace {

struct Parser {
    QCommandLineParser parser;
    QCommandLineOption dataDir{QStringLiteral("data-dir"),
                               QStringLiteral("Read the model, node list and pages from DIR instead of the "
                                              "folder of the program."),
                               QStringLiteral("DIR")};
    QCommandLineOption screenshot{
        QStringLiteral("screenshot"),
        QStringLiteral("After start-up, draw the whole main window into the PNG file "
                       "FILE and exit. Messages go to standard error."),
        QStringLiteral("FILE")};
    QCommandLineOption visibilitySet{
        QStringLiteral("set"),
        QStringLiteral("Start with the visibility set FILE (a .tnvs file) loaded. A file that cannot "
                       "be loaded is a message; with --screenshot the run then exits with status 1."),
        QStringLiteral("FILE")};
    QCommandLineOption view{
        QStringLiteral("view"),
        QStringLiteral("Start with the view file FILE opened (docs/view-files.md): the "
                       "structures shown and selected, the camera and the section view. A "
                       "file that cannot be opened is a message; with --screenshot the run "
                       "then exits with status 1."),
        QStringLiteral("FILE")};
    QCommandLineOption select{
        QStringLiteral("select"),
        QStringLiteral("Start with the structure NAME selected, as the structure list names "
                       "it; give it again for more. Names the model lacks are said on the "
                       "status line."),
        QStringLiteral("NAME")};
    QCommandLineOption frame{
        QStringLiteral("frame"),
        QStringLiteral("Turn the camera at start to fit the selected structures (or, with "
                       "none, the visible ones), its direction kept.")};
    QCommandLineOption noSettings{
        QStringLiteral("no-settings"),
        QStringLiteral(
            "Start with the usual window, splits, list mode and section view, and remember nothing of "
            "this run: the settings file is neither read nor written.")};
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help.")};

    Parser() {
        parser.setApplicationDescription(
            QStringLiteral("Torsanel: a viewer for a layered 3D model of the human body."));
        parser.addOption(dataDir);
        parser.addOption(screenshot);
        parser.addOption(visibilitySet);
        parser.addOption(view);
        parser.addOption(select);
        parser.addOption(frame);
        parser.addOption(noSettings);
        parser.addOption(help);
    }
};

} // namespace

StartOptions ParseStartOptions(const QStringList& arguments) {
    Parser p;
    StartOptions options;
    if (!p.parser.parse(arguments)) {
        options.error = p.parser.errorText();
        return options;
    }
    if (!p.parser.positionalArguments().isEmpty()) {
        options.error = QStringLiteral("Unexpected argument: ") + p.parser.positionalArguments().front();
        return options;
    }
    options.help = p.parser.isSet(p.help);
    options.dataDirectory = p.parser.value(p.dataDir);
    options.screenshot = p.parser.value(p.screenshot);
    options.visibilitySet = p.parser.value(p.visibilitySet);
    options.view = p.parser.value(p.view);
    options.select = p.parser.values(p.select);
    options.frame = p.parser.isSet(p.frame);
    options.noSettings = p.parser.isSet(p.noSettings);
    if (p.parser.isSet(p.dataDir) && options.dataDirectory.isEmpty())
        options.error = QStringLiteral("--data-dir needs a folder");
    else if (p.parser.isSet(p.screenshot) && options.screenshot.isEmpty())
        options.error = QStringLiteral("--screenshot needs a file name");
    else if (p.parser.isSet(p.visibilitySet) && options.visibilitySet.isEmpty())
        options.error = QStringLiteral("--set needs a file name");
    else if (p.parser.isSet(p.view) && options.view.isEmpty())
        options.error = QStringLiteral("--view needs a file name");
    else if (options.select.contains(QString()))
        options.error = QStringLiteral("--select needs a structure's name");
    return options;
}

QString StartOptionsHelp() {
    Parser p;
    return p.parser.helpText();
}

} // namespace torsanel
