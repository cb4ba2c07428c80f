#pragma once

#include "search/AnatomicalTerms.h"

#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace torsanel {

class IMessageSink;
class RootSelectionNode;

// The title of the message about a damaged names file.
inline constexpr const char* kNamesMessageTitle = "Names File";

// The names of structures in other languages, from an optional text file beside the model
// (data_files::kNames), which the model tool writes from a terminology and a person may extend:
//
//     # a comment
//     "left femur"
//     la Os femoris sinistrum
//     fr Fémur gauche
//
// A line that starts and ends with a double quote names a structure, as in the other names file;
// each line after it, up to the next such line, is a language code (kLanguageCodes), a space and the
// structure's name in that language. Lines starting with # and empty lines are skipped. The text is
// UTF-8. A structure named twice keeps the first name of each language.
class StructureNames {
  public:
    struct Structure {
        std::string name;
        LanguageNames names;
    };

    // False (and nothing changes) when the structure has a name in that language already.
    bool Set(const std::string& structure, std::size_t language, const std::string& name);
    // In the order in which they were first named.
    const std::vector<Structure>& Structures() const { return structures_; }
    // Null for a structure without names.
    const LanguageNames* Find(const std::string& structure) const;
    bool Empty() const { return structures_.empty(); }

  private:
    std::vector<Structure> structures_;
    std::map<std::string, std::size_t> index_;
};

struct StructureNamesReadResult {
    StructureNames names;
    // What was wrong, one text a line with its line number; the rest is read.
    std::vector<std::string> problems;
};

StructureNamesReadResult ReadStructureNames(std::istream& in);
// Without the file: no names and no problem. A file that cannot be read is one problem.
StructureNamesReadResult ReadStructureNamesFile(const std::string& path);
// The file's text: a comment that says what it holds and where the names come from
// (sourceComment, lines without "#", may be empty), then every structure with its names.
std::string WriteStructureNames(const StructureNames& names, const std::string& sourceComment);

// The names file at path for the entries of root: names of structures the model lacks, and every
// other problem, are one message through sink naming the file; everything else is kept.
StructureNames LoadStructureNames(const RootSelectionNode& root, const std::string& path, IMessageSink& sink);

// How a structure reads in a language: its name there, or its own name when it has none (own set).
// In English, the model's language, always its own name (own not set).
std::string NameIn(const StructureNames& names, const std::string& structure, std::size_t language,
                   bool& own);

} // namespace torsanel
