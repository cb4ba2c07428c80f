#pragma once

#include "NodeListEntry.h"

#include <string>
#include <string_view>

namespace torsanel {

// Writes the node list text. Every line is checked against what the reader can take back: at most
// 511 bytes (the viewer reads lines of 511 bytes: 511 letters of the Latin alphabet, fewer of scripts
// whose letters take more bytes in UTF-8), no line break, and no leading space where the reader would
// drop it. Messages quote names cut before a whole character.
class NodeListWriter {
  public:
    static constexpr std::size_t kMaxLine = 511;

    // An empty text when name can be a structure name, else why not.
    static std::string CheckName(std::string_view name);

    // Appends the lines of entry, or answers false with the reason and appends nothing.
    bool Add(const NodeListEntry& entry, std::string& error);
    // Makes the folders of path (and those on the way) where none exist yet, placing nothing: the
    // reader makes folders in the order of the lines that first name them, so this sets their order.
    // Only before the first entry, whose folder it would otherwise become.
    bool AddFolder(const std::string& path, std::string& error);
    const std::string& Text() const { return text_; }

  private:
    std::string text_ = "# Structures of the model: written by torsanel-model.\n";
    bool hasEntry_ = false;
};

} // namespace torsanel
