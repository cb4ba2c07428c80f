#pragma once

#include <iosfwd>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

namespace torsanel {

// Other names of structures, for the search: abbreviations ("T5"), lay and Latin names ("collar
// bone", "clavicula"), ids ("FMA9922"). They live in an optional text file beside the model
// (data_files::kOtherNames), which the model tool writes and a person may extend by hand:
//
//     # a comment
//     "fifth thoracic vertebra"
//     T5
//     FMA9922
//
// The first character of a line decides what it is, as in the node list: a line that starts and
// ends with a double quote names a structure (spaces after the closing quote do not count); each
// line after it, up to the next such line, is one other name of that structure (spaces around it
// do not count); lines starting with # and empty lines are skipped. The text is UTF-8. A structure
// may be named more than once; its names add up. A structure keeps at most kMaxOtherNamesPerStructure
// other names and all structures together at most kMaxOtherNames; more are skipped (and told).
class OtherNames {
  public:
    static constexpr std::size_t kMaxOtherNamesPerStructure = 1000;
    static constexpr std::size_t kMaxOtherNames = 1000000;

    struct Structure {
        std::string name;
        std::vector<std::string> otherNames;
    };

    // Adds an other name of a structure, without spaces around it; one it has already, or its own
    // name, adds nothing. False when a bound above kept a new name out.
    bool Add(const std::string& structure, const std::string& otherName);
    // In the order in which they were first added.
    const std::vector<Structure>& Structures() const { return structures_; }
    // Null for a structure without other names.
    const std::vector<std::string>* Find(const std::string& structure) const;
    bool Empty() const { return structures_.empty(); }

  private:
    std::vector<Structure> structures_;
    // The names each structure has, in the order of structures_: a name is checked once, not
    // against every name before it.
    std::vector<std::unordered_set<std::string>> known_;
    std::map<std::string, std::size_t> index_;
    std::size_t count_ = 0;
};

struct OtherNamesReadResult {
    OtherNames names;
    // What was wrong, one text a line, with its line number; reading always goes on, so nothing
    // that could be read is lost.
    std::vector<std::string> problems;
};

// Reads the format above. A line longer than the node list's limit is skipped; a line that is not
// UTF-8 is read as Latin-1 (and noted, as the file is meant to be UTF-8).
OtherNamesReadResult ReadOtherNames(std::istream& in);
// Without the file: no names and no problem. A file that cannot be read (also a link to nothing, a
// FIFO, a device) is one problem, and so is one larger than LineReader's bound on a file.
OtherNamesReadResult ReadOtherNamesFile(const std::string& path);

// The file's text: a comment that says how to extend it, then every structure with its names, in
// the order given. Structure and other names must hold no line break.
std::string WriteOtherNames(const OtherNames& names);

} // namespace torsanel
