#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

namespace torsanel {

// What the command line asks. With no options the viewer starts as usual on the files beside it.
struct StartOptions {
    QString dataDirectory;    // --data-dir DIR: read the data files from DIR
    QString screenshot;       // --screenshot FILE: draw the main window once into FILE, then exit
    QString visibilitySet;    // --set FILE: start with this visibility set loaded
    QString view;             // --view FILE: start with this view file opened
    QStringList select;       // --select NAME, repeatable: start with these structures selected
    bool frame = false;       // --frame: frame the selection (or the visible structures) at start
    bool noSettings = false;  // --no-settings: read and write no remembered settings
    QString picture;          // --picture FILE: draw only the 3D view into the PNG file FILE, then exit
    QSize pictureSize;        // --size WxH: the picture's size; invalid when not given
    bool transparent = false; // --transparent: the picture without its background
    bool help = false;        // --help
    bool version = false;     // --version
    QString file;             // FILE: a view file, visibility set or model folder to open (OpenedFile.h)
    QString error;            // set when the command line cannot be used
};

StartOptions ParseStartOptions(const QStringList& arguments);

// The picture --picture draws when --size is not given.
inline constexpr QSize kDefaultPictureSize{1024, 768};

// Whether the command line names --picture, usable or not.
bool AsksForPicture(const QStringList& arguments);

// The text --help prints.
QString StartOptionsHelp();

// The line --version prints: the program's name and version.
QString VersionText();

// Whether the run can go on without a display: it only prints, or it only draws a picture.
bool NeedsNoWindow(const StartOptions& options);

} // namespace torsanel
