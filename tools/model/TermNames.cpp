/*
 * Looks up other-language names for structures through a matcher built from a terms file,
 * remembering the result for each structure. Load must succeed first; until then Match gives
 * nothing and AddFiles adds no files. Match collects the named and unmatched structures that
 * AddFiles later writes out, and the counts that SummaryLine reports.
 */
#include "TermNames.h"

#include "OutputFiles.h"

#include "scene/DataFiles.h"

namespace torsanel {

bool TermNames::Load(const std::string& termsPath, std::string& error) {
    TermsReadResult terms = ReadTermsFile(termsPath);
    // A refused file leaves every member as it was, so an earlier successful load stays in use.
    if (!terms.refused.empty()) {
        error = "the terms file " + termsPath + ": " + terms.refused;
        return false;
    }
    path_ = termsPath;
    problems_ = std::move(terms.problems);
    matcher_.emplace(std::move(terms.terms));
    return true;
}

std::optional<LanguageNames> TermNames::Match(const std::string& structure) {
    if (!matcher_)
        return std::nullopt;
    // A repeat structure returns its remembered result without counting again, so each distinct
    // structure is counted once.
    if (const auto it = seen_.find(structure); it != seen_.end())
        return it->second;
    std::optional<LanguageNames> names = matcher_->Match(structure);
    seen_.emplace(structure, names);
    ++counted_;
    if (names) {
        ++named_;
        for (std::size_t k = 0; k < kNameLanguages; ++k)
            names_.Set(structure, k, (*names)[k]);
    } else {
        unmatched_.push_back(structure);
    }
    return names;
}

bool TermNames::AddFiles(OutputFiles& files, std::string& error) const {
    if (!matcher_)
        return true;
    std::string unmatched = "# The structures that no term of " + path_ +
                            " names, one a line\n# (the matching rule is in docs/real-anatomy.md).\n";
    for (const std::string& name : unmatched_)
        unmatched += name + "\n";
    // The names file is added only when the unmatched file was added without error.
    return files.Add(kUnmatchedFile, unmatched, error) &&
           files.Add(data_files::kNames,
                     WriteStructureNames(names_, std::string("From ") + kAttribution + "."), error);
}

std::string TermNames::SummaryLine() const {
    return "names in other languages for " + std::to_string(named_) + " of " + std::to_string(counted_) +
           " structures";
}

} // namespace torsanel
