#pragma once

#include <string>
#include <string_view>

namespace torsanel {

// Names in the model are bytes, a view file is UTF-8. A name that is valid UTF-8 is written as it is;
// any other is written as its Latin-1 reading, which is also how the panes show it. A caller that
// resolves a file's names compares them with ViewFileName of each model name.
std::string ViewFileName(std::string_view bytes);

// True when bytes are well-formed UTF-8 (no overlong forms, surrogates or values above U+10FFFF).
bool IsUtf8(std::string_view bytes);

} // namespace torsanel
