#pragma once

#include "search/StructureNamesFile.h"
#include "search/TermMatcher.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace torsanel {

class OutputFiles;

// Names a model's structures in the other languages from a terms file (AnatomicalTerms.h), for the
// builders: each structure is matched once, and at the end the names file and the list of the
// structures no term names go into the model folder.
class TermNames {
  public:
    static constexpr const char* kUnmatchedFile = "TermsUnmatched.txt";
    static constexpr const char* kAttribution = "Names in other languages: Terminologia Anatomica 2 terms "
                                                "from the Z-Anatomy project (Z-Anatomy - The "
                                                "libre 3D atlas of anatomy - CC-BY-SA 4.0)";

    // False, with error naming the file, the line and the reason, for a file that is no terms file.
    bool Load(const std::string& termsPath, std::string& error);
    bool Loaded() const { return matcher_.has_value(); }
    // The lines of the file that were skipped.
    const std::vector<std::string>& Problems() const { return problems_; }

    // The structure's names in every language, or nothing; the first call for a structure counts it.
    std::optional<LanguageNames> Match(const std::string& structure);
    std::size_t Named() const { return named_; }
    std::size_t Counted() const { return counted_; }
    const std::vector<std::string>& Unmatched() const { return unmatched_; }

    // The names file and the unmatched list.
    bool AddFiles(OutputFiles& files, std::string& error) const;
    // The line the builders print: "names in other languages for N of M structures".
    std::string SummaryLine() const;

  private:
    std::string path_;
    std::optional<TermMatcher> matcher_;
    std::vector<std::string> problems_;
    StructureNames names_;
    std::map<std::string, std::optional<LanguageNames>> seen_;
    std::size_t named_ = 0, counted_ = 0;
    std::vector<std::string> unmatched_;
};

} // namespace torsanel
