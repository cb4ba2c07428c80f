#pragma once

class QString;

namespace torsanel {

// Every button face triple: normal (black on white), hover (teal on white) and on (black on yellow).
bool WriteButtonFaces(const QString& folder);

} // namespace torsanel
