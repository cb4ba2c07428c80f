/*
 * Walks a names file through LineReader one line at a time. Each line is turned into UTF-8 without
 * control characters in the reader's own buffer, the last quoted structure line is remembered, and
 * only the trimmed lines under a structure are handed back. Problems of the form are appended to
 * the caller's list as they are met, and StopProblem is asked once Next has returned false. The
 * view that Next hands out points into line_, so it is good only until the next call.
 */
#include "search/StructureBlockReader.h"

#include "scene/RegularFile.h"
#include "search/TextDecoding.h"

namespace torsanel {

std::string LineProblemPrefix(std::size_t number) {
    return "line " + std::to_string(number) + ": ";
}

// An all-blank text gives an empty view; otherwise both ends exist, so the length last - first + 1
// never underflows.
std::string_view TrimSpaces(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

StructureBlockReader::StructureBlockReader(std::istream& in, std::string orphanProblem)
    : reader_(in), orphanProblem_(std::move(orphanProblem)) {}

bool StructureBlockReader::Next(std::string_view& text, std::vector<std::string>& problems) {
    for (;;) {
        std::string_view raw;
        const LineReader::Result r = reader_.Next(raw);
        if (r == LineReader::Result::End)
            return false;
        const std::size_t number = reader_.LineNumber();
        if (r == LineReader::Result::TooLong) {
            problems.push_back(LineProblemPrefix(number) + "longer than " +
                               std::to_string(LineReader::kMaxLineLength) + " characters, skipped");
            continue;
        }
        // Only the first line of the file can carry it.
        if (number == 1 && raw.starts_with("\xEF\xBB\xBF"))
            raw.remove_prefix(3); // a byte order mark
        if (IsValidUtf8(raw)) {
            line_.assign(raw);
        } else {
            line_ = Latin1ToUtf8(raw);
            problems.push_back(LineProblemPrefix(number) + "not UTF-8, read as Latin-1");
        }
        // Other control characters would only make names nobody can type.
        for (char& c : line_) {
            // Tabs, and a carriage return left by CRLF endings, become spaces here too, so
            // TrimSpaces and the closing-quote test below treat them as trailing spaces.
            if (static_cast<unsigned char>(c) < 0x20)
                c = ' ';
        }
        // The first character decides, as in the node list: a comment, a structure, or its line.
        if (line_.empty() || line_.front() == '#')
            continue;
        if (line_.front() == '"') {
            // Spaces after the closing quote are cut before the quote is tested: "left femur"
            // followed by spaces names left femur, while a lone double quote is too short.
            const std::string_view quoted =
                std::string_view(line_).substr(0, line_.find_last_not_of(" \t") + 1);
            if (quoted.size() < 2 || quoted.back() != '"') {
                problems.push_back(LineProblemPrefix(number) +
                                   "a structure's name without its closing quote; the names "
                                   "after it up to the next structure are skipped");
                // Clearing the structure drops the lines under the broken one, and setting
                // reportedOrphans_ keeps them from being reported as lines before the first
                // structure.
                haveStructure_ = false;
                reportedOrphans_ = true;
                continue;
            }
            structure_.assign(quoted.substr(1, quoted.size() - 2));
            haveStructure_ = true;
            continue;
        }
        text = TrimSpaces(line_);
        if (text.empty())
            continue;
        if (!haveStructure_) {
            // Only the first orphan line is reported; the flag stays set for the rest of the file.
            if (!reportedOrphans_)
                problems.push_back(LineProblemPrefix(number) + orphanProblem_);
            reportedOrphans_ = true;
            continue;
        }
        return true;
    }
}

std::string StructureBlockReader::StopProblem() const {
    // A file past the size limit is reported as such in preference to a plain read failure.
    if (reader_.TooLarge())
        return "the file is larger than " + ByteCountText(LineReader::kMaxFileBytes) +
               "; reading stopped after line " + std::to_string(reader_.LineNumber());
    if (reader_.Failed())
        return "reading stopped after line " + std::to_string(reader_.LineNumber());
    return {};
}

} // namespace torsanel
