#pragma once

#include <QString>

namespace torsanel {

// The folder of the running executable, with a trailing "/". The viewer's data files lie there.
QString ExecutableDirectory();

// Reads the data files from folder instead of the executable's (the --data-dir option). An empty
// folder goes back to the executable's.
void SetDataDirectory(const QString& folder);

// The data folder (the executable's unless set otherwise), with a trailing "/".
QString DataDirectory();

// The path of a data file: the data folder followed by name, which may hold a relative folder
// ("Help/index.html").
QString InDataDirectory(const QString& name);

} // namespace torsanel
