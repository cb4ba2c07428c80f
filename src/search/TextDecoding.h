#pragma once

#include <string>
#include <string_view>

namespace torsanel {

// Names in a model are bytes. The search compares text, so it decodes them as the screen does: bytes
// that are valid UTF-8 read as UTF-8, anything else as Latin-1. Every byte string decodes to
// something, and the result is always valid UTF-8.
bool IsValidUtf8(std::string_view bytes);
std::string Latin1ToUtf8(std::string_view bytes);
std::string DecodeName(std::string_view bytes);

} // namespace torsanel
