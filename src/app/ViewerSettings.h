#pragma once

#include "app/IFileChooser.h"
#include "section/SectionFrames.h"

#include <QByteArray>
#include <QString>

namespace torsanel {

// What the viewer remembers from one run to the next.
struct RememberedState {
    // QMainWindow::saveGeometry; empty: the window's usual first size.
    QByteArray windowGeometry;
    // The shares of the splits: the views beside the structure list, the views above the information
    // pane, the 3D view beside the section view (1: the section view closed).
    float leftShare = 0.75f;
    float viewsShare = 0.75f;
    float sectionShare = 1.0f;
    bool treeMode = false;
    SectionOrientation orientation = SectionOrientation::Transverse;
    bool radiological = false;
    // Cut the body in 3D.
    bool cut3D = false;
    // The folder of the last visibility set or view file opened or saved; empty: none yet.
    QString lastFolder;
    // The size and background chosen for the last picture saved.
    PictureOptions picture;

    friend bool operator==(const RememberedState&, const RememberedState&) = default;
};

// The one settings file of the viewer (QSettings, INI format). Every value read is checked: a value
// that is missing, of the wrong kind or out of range gives its default, and a file that cannot be read
// or is not a settings file gives all the defaults, so the file never stops a start.
class ViewerSettings {
  public:
    // Reads only the defaults and writes nothing (--no-settings, tests).
    ViewerSettings() = default;
    explicit ViewerSettings(QString path) : path_(std::move(path)) {}
    // Reads path but never writes it (a run that only draws a picture leaves the user's file alone).
    static ViewerSettings ReadOnly(QString path);

    // The user's settings file, in the desktop's folder for settings.
    static QString UserFile();

    bool InUse() const { return !path_.isEmpty(); }
    const QString& Path() const { return path_; }
    RememberedState Read() const;
    // Nothing without a file or when read-only; a file that cannot be written is left as it was.
    void Write(const RememberedState& state) const;

  private:
    QString path_;
    bool writable_ = true;
};

} // namespace torsanel
