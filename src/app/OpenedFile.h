#pragma once

#include <QString>

namespace torsanel {

struct StartOptions;

// What a file given on the command line (`torsanel FILE`, a double-click in a file manager) is, told by
// what it holds rather than by its name: a view file, a visibility set, or a model folder (a folder
// holding the model file, or the model file itself).
enum class OpenedFileKind { ViewFile, VisibilitySet, ModelFolder };

struct OpenedFile {
    OpenedFileKind kind = OpenedFileKind::ViewFile;
    QString path;  // absolute; for a model folder the folder
    QString error; // why the file cannot be opened; empty when it can
};

OpenedFile ClassifyOpenedFile(const QString& path);

// Puts options.file where the viewer opens it: a view file as --view, a visibility set as --set (on
// the model of --data-dir, else on the model folder the set lies in, else on the default model), a
// model folder as --data-dir. On a file that cannot be opened, or one that clashes with an option
// given as well, sets options.error to a text naming the file and the reason, and returns false.
bool ResolveOpenedFile(StartOptions& options);

} // namespace torsanel
