#include "NodeListWriter.h"

namespace torsanel {

namespace {

// extra counts the directive character and the space after it; leadingSpaceLost marks the
// directives whose text the reader takes without its leading spaces.
std::string CheckLine(std::string_view what, std::string_view text, std::size_t extra,
                      bool leadingSpaceLost) {
    if (text.find_first_of("\r\n") != std::string_view::npos) {
        return std::string(what) + " \"" + std::string(text.substr(0, 40)) + "\" holds a line break";
    }
    if (text.size() + extra > NodeListWriter::kMaxLine) {
        return std::string(what) + " \"" + std::string(text.substr(0, 40)) + "...\" is longer than " +
               std::to_string(NodeListWriter::kMaxLine - extra) + " characters";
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
