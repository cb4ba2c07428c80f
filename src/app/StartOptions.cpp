/*
 * Turns the program's command line into a StartOptions value and answers a few questions about it.
 * A Parser holds one QCommandLineParser with every option registered, and ParseStartOptions and
 * StartOptionsHelp each build their own, so the help text always lists exactly the options that
 * are parsed. ParseStartOptions reads every value first and then checks them in one else-if chain,
 * so only the first problem found becomes the error. AsksForPicture and NeedsNoWindow let the
 * caller decide, before or after parsing, whether a display is needed.
 */
#include "app/StartOptions.h"

#include "view3d/offscreen/PictureRenderer.h"

#include <QCommandLineParser>
#include <QRegularExpression>

#include <algorithm>

namespace torsanel {

namespace {

// Each option is a member so that ParseStartOptions can ask isSet and value of the same object
// that was registered; the addOption calls in the constructor follow this order, which is also the
// order of the help text.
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
    QCommandLineOption picture{
        QStringLiteral("picture"),
        QStringLiteral("Draw only the 3D view, as it shows after start-up (labels included, no buttons), "
                       "into the PNG file FILE and exit: status 0 when it was written, else a message on "
                       "standard error and status 1. No window is shown."),
        QStringLiteral("FILE")};
    // The size text is not checked by the parser: ParsePictureSize reads it only once the other
    // checks have passed.
    QCommandLineOption size{QStringLiteral("size"),
                            QStringLiteral("With --picture: the picture's size in pixels, each side 1 to "
                                           "16384 (default 1024x768). Pictures larger than a view are drawn "
                                           "in parts and joined; labels are sized as in a view of at most "
                                           "1024x768 and grow with the picture."),
                            QStringLiteral("WxH")};
    QCommandLineOption transparent{QStringLiteral("transparent"),
                                   QStringLiteral("With --picture: leave the background transparent.")};
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help.")};
    QCommandLineOption version{QStringLiteral("version"), QStringLiteral("Show the program's version.")};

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
        parser.addOption(picture);
        parser.addOption(size);
        parser.addOption(transparent);
        parser.addOption(help);
        parser.addOption(version);
        // One positional FILE is declared; ParseStartOptions, not the parser, refuses more than
        // one.
        parser.addPositionalArgument(
            QStringLiteral("FILE"),
            QStringLiteral(
                "A view file, a visibility set or a model folder to open, known by what it holds. A "
                "set opens on the model of --data-dir, else on the model folder it lies in, else on "
                "the default model."),
            QStringLiteral("[FILE]"));
    }
};

// WIDTHxHEIGHT in decimal digits only, each side 1 to the largest picture side.
bool ParsePictureSize(const QString& text, QSize& size) {
    // At most five digits per side keeps toInt from overflowing; the range check below is the real
    // bound. For example, "2048x1536" gives 2048 and 1536, "0x10" fails on the range, and
    // "100000x1" fails on the pattern.
    static const QRegularExpression pattern(QStringLiteral("^([0-9]{1,5})[xX]([0-9]{1,5})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return false;
    const int width = match.captured(1).toInt();
    const int height = match.captured(2).toInt();
    if (width < 1 || height < 1 || width > kMaxPictureSide || height > kMaxPictureSide)
        return false;
    // size is written only on success, so a refused text leaves pictureSize as it was, invalid by
    // default.
    size = QSize(width, height);
    return true;
}

} // namespace

StartOptions ParseStartOptions(const QStringList& arguments) {
    Parser p;
    StartOptions options;
    // A parse failure, such as an unknown option or a missing value, returns at once with only
    // error set; no option is read.
    if (!p.parser.parse(arguments)) {
        options.error = p.parser.errorText();
        return options;
    }
    const QStringList files = p.parser.positionalArguments();
    // With two files given, the message names the second one, files[1].
    if (files.size() > 1) {
        options.error =
            QStringLiteral("Unexpected argument: ") + files[1] + QStringLiteral(" (one file at a time)");
        return options;
    }
    if (!files.isEmpty())
        options.file = files.front();
    options.help = p.parser.isSet(p.help);
    options.version = p.parser.isSet(p.version);
    // value returns an empty string for an option that is not given, so these fields stay empty
    // then; isSet below tells an option given an empty value ("--data-dir=") from one not given at
    // all.
    options.dataDirectory = p.parser.value(p.dataDir);
    options.screenshot = p.parser.value(p.screenshot);
    options.visibilitySet = p.parser.value(p.visibilitySet);
    options.view = p.parser.value(p.view);
    options.select = p.parser.values(p.select);
    options.frame = p.parser.isSet(p.frame);
    options.noSettings = p.parser.isSet(p.noSettings);
    options.picture = p.parser.value(p.picture);
    options.transparent = p.parser.isSet(p.transparent);
    // The order decides which message a command line with several problems gets: empty values
    // first, then --picture with --screenshot, then --size or --transparent without --picture, and
    // last the size's form.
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
    else if (p.parser.isSet(p.picture) && options.picture.isEmpty())
        options.error = QStringLiteral("--picture needs a file name");
    else if (p.parser.isSet(p.picture) && p.parser.isSet(p.screenshot))
        options.error = QStringLiteral("--picture and --screenshot cannot be used together");
    else if ((p.parser.isSet(p.size) || options.transparent) && !p.parser.isSet(p.picture))
        options.error = QStringLiteral("--size and --transparent go with --picture");
    else if (p.parser.isSet(p.size) && !ParsePictureSize(p.parser.value(p.size), options.pictureSize))
        options.error = QStringLiteral("--size takes WIDTHxHEIGHT, each 1 to 16384, such as 2048x1536");
    return options;
}

bool AsksForPicture(const QStringList& arguments) {
    // Looks at the raw arguments without parsing, so it answers even for a command line
    // ParseStartOptions would refuse; both the "--picture FILE" and "--picture=FILE" spellings
    // count.
    return std::any_of(arguments.begin(), arguments.end(), [](const QString& argument) {
        return argument == QLatin1String("--picture") || argument.startsWith(QLatin1String("--picture="));
    });
}

QString StartOptionsHelp() {
    Parser p;
    return p.parser.helpText();
}

QString VersionText() {
    // TORSANEL_VERSION must expand to a string literal for this concatenation to compile.
    return QStringLiteral("Torsanel " TORSANEL_VERSION "\n");
}

bool NeedsNoWindow(const StartOptions& options) {
    // --screenshot is not among these: it draws the main window and so needs one.
    return options.help || options.version || !options.picture.isEmpty();
}

} // namespace torsanel
