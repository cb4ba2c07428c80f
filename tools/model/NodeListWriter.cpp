#include "NodeListWriter.h"

namespace torsanel {

namespace {

// The start of text, at most maxBytes long, cut before a UTF-8 character rather than inside it.
std::string_view WholeCharacters(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes)
        return text;
    std::size_t end = maxBytes;
    // A continuation byte (10xxxxxx) cannot start a character: step back to the one that does.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0u) == 0x80u)
        --end;
    return text.substr(0, end);
}

// extra counts the directive character and the space after it; leadingSpaceLost marks the
// directives whose text the reader takes without its leading spaces.
std::string CheckLine(std::string_view what, std::string_view text, std::size_t extra,
                      bool leadingSpaceLost) {
    if (text.find_first_of("\r\n") != std::string_view::npos) {
        return std::string(what) + " \"" +
               std::string(WholeCharacters(text.substr(0, text.find_first_of("\r\n")), 40)) +
               "\" holds a line break";
    }
    if (text.size() + extra > NodeListWriter::kMaxLine) {
        return std::string(what) + " \"" + std::string(WholeCharacters(text, 40)) + "...\" is longer than " +
               std::to_string(NodeListWriter::kMaxLine - extra) + " bytes";
    }
    if (leadingSpaceLost && !text.empty() && text.front() == ' ') {
        return std::string(what) + " \"" + std::string(text) + "\" begins with a space";
    }
    return {};
}

} // namespace

std::string NodeListWriter::CheckName(std::string_view name) {
    return CheckLine("the structure name", name, 2, false);
}

bool NodeListWriter::Add(const NodeListEntry& entry, std::string& error) {
    error = CheckName(entry.name);
    for (const std::string& folder : entry.folders) {
        if (error.empty())
            error = CheckLine("the folder path", folder, 2, false);
    }
    for (const std::string& node : entry.nodes) {
        if (error.empty())
            error = CheckLine("the node name", node, 2, true);
    }
    if (error.empty())
        error = CheckLine("the page", entry.page, 2, true);
    if (!error.empty())
        return false;

    hasEntry_ = true;
    text_ += "\n\"" + entry.name + "\"\n";
    for (const std::string& folder : entry.folders)
        text_ += "+ " + folder + "\n";
    for (const std::string& node : entry.nodes)
        text_ += "- " + node + "\n";
    if (!entry.page.empty())
        text_ += "= " + entry.page + "\n";
    // After the bindings: only the nodes bound so far are hidden.
    if (entry.hidden)
        text_ += "* hideNodes\n";
    return true;
}

bool NodeListWriter::AddFolder(const std::string& path, std::string& error) {
    if (hasEntry_) {
        error = "the folder \"" + path + "\" comes after a structure, which it would hold";
        return false;
    }
    error = CheckLine("the folder path", path, 2, false);
    if (!error.empty())
        return false;
    text_ += "+ " + path + "\n";
    return true;
}

} // namespace torsanel
