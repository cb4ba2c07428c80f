#pragma once

#include <QString>

#include <string_view>

namespace torsanel {

// Names in the model and the node list are bytes. On screen (the list, its search, the status line,
// the section view) a name that is valid UTF-8 reads as UTF-8, anything else as Latin-1, so every
// byte string shows as something and two different names never look alike by decoding errors.
// Files always get the original bytes back: the selection nodes keep them, never this text.
QString NameToText(std::string_view bytes);

} // namespace torsanel
