#pragma once

#include <QString>

namespace torsanel {

// The folder of the running executable, with a trailing "/". The viewer's data files lie there.
QString ExecutableDirectory();

// The data folder the viewer reads, with a trailing "/": folder made absolute (the --data-dir
// option), or the executable's when folder is empty.
QString DataDirectoryFor(const QString& folder);

} // namespace torsanel
