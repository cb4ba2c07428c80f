#pragma once

#include <QString>

namespace torsanel {

// The folder of the running executable, with a trailing "/". The viewer's data files lie there.
QString ExecutableDirectory();

// The model folder the viewer starts on without --data-dir, with a trailing "/": the program's own
// folder when a model lies there (a build tree), else the installed sample body (share/torsanel
// beside the program's bin/), else the program's folder again.
QString DefaultDataDirectory(const QString& programDirectory);

// The data folder the viewer reads, with a trailing "/": folder made absolute (the --data-dir
// option), or the default one when folder is empty.
QString DataDirectoryFor(const QString& folder);

} // namespace torsanel
