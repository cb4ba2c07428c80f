#pragma once

#include "selection/LineReader.h"

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace torsanel {

// The text files of names beside a model share one form: a line that starts and ends with a double
// quote names a structure (spaces after the closing quote do not count); each line after it, up to
// the next such line, belongs to that structure; lines starting with # and empty lines are skipped.
// The text is UTF-8: a line that is not is read as Latin-1 and noted, a line longer than LineReader's
// limit is skipped and noted, and control characters become spaces. This reader walks that form and
// hands out the structures' lines; what each line means is the caller's.
class StructureBlockReader {
  public:
    // orphanProblem: what a line before the first structure is called ("a name before the first
    // structure, skipped"); it is told once.
    StructureBlockReader(std::istream& in, std::string orphanProblem);

    // The next line under a structure, without spaces around it; false at the end. Problems of the
    // form go to problems, each with its line number.
    bool Next(std::string_view& text, std::vector<std::string>& problems);
    // The structure the last line belongs to, and that line's number.
    const std::string& Structure() const { return structure_; }
    std::size_t LineNumber() const { return reader_.LineNumber(); }
    // Why reading stopped before the end of the file; empty when the whole file was read.
    std::string StopProblem() const;

  private:
    LineReader reader_;
    std::string orphanProblem_;
    std::string line_;
    std::string structure_;
    bool haveStructure_ = false;
    bool reportedOrphans_ = false;
};

// "line N: ", the start of a problem with a line.
std::string LineProblemPrefix(std::size_t number);
// text without the spaces and tabs around it.
std::string_view TrimSpaces(std::string_view text);

} // namespace torsanel
