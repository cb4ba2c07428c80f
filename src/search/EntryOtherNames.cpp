/*
 * Attaches extra names to the model's structures for search. MatchOtherNames ties each structure
 * named in an other-names file to the model's entries. It tries the exact decoded name first, then
 * the search-folded name, and collects the names that match neither. LoadOtherNames reads the
 * file, matches it, and shows at most ten problems in one message. EntrySearchItems builds one
 * search item per entry, carrying its matched other names and, in the second overload, its names
 * in the other languages.
 */
#include "search/EntryOtherNames.h"

#include "search/SearchFolding.h"
#include "search/TextDecoding.h"
#include "selection/IMessageSink.h"
#include "selection/RootSelectionNode.h"
#include "selection/SceneSelectionNode.h"

#include <algorithm>
#include <map>
#include <set>

namespace torsanel {

namespace {

// A message shows this many problems; the rest are counted.
constexpr std::size_t kProblemsShown = 10;

} // namespace

OtherNames MatchOtherNames(const std::vector<SceneSelectionNode*>& entries, const OtherNames& file,
                           std::vector<std::string>& unknown) {
    // Holds the exact decoded names and, for each folded form, the distinct decoded names that
    // fold to it, in entry order.
    std::set<std::string> exact;
    std::map<std::string, std::vector<std::string>> loose;
    for (const SceneSelectionNode* entry : entries) {
        std::string name = DecodeName(entry->GetName());
        auto& same = loose[FoldForSearch(name)];
        // A name shared by several entries is listed once, so a file line adds its names once to
        // each distinct target.
        if (std::find(same.begin(), same.end(), name) == same.end())
            same.push_back(name);
        exact.insert(std::move(name));
    }
    OtherNames matched;
    for (const OtherNames::Structure& s : file.Structures()) {
        std::vector<std::string> targets;
        // An exact match wins even when other entries fold to the same form; then only that name
        // receives the other names.
        if (exact.contains(s.name)) {
            targets.push_back(s.name);
        } else if (const auto it = loose.find(FoldForSearch(s.name));
                   it != loose.end() && !it->first.empty()) {
            // A loose match gives the other names to every entry name that folds alike, for
            // example two names that differ only in what the folding removes.
            targets = it->second;
        } else {
            unknown.push_back(s.name);
            continue;
        }
        for (const std::string& target : targets) {
            for (const std::string& other : s.otherNames)
                matched.Add(target, other);
        }
    }
    return matched;
}

OtherNames LoadOtherNames(const RootSelectionNode& root, const std::string& path, IMessageSink& sink) {
    OtherNamesReadResult read = ReadOtherNamesFile(path);
    std::vector<std::string> unknown;
    OtherNames matched = MatchOtherNames(root.entries, read.names, unknown);
    // Unknown names are appended after the file's own problems, so one message reports both kinds.
    for (const std::string& name : unknown)
        read.problems.push_back("no structure of this model is called \"" + name + "\"");
    if (!read.problems.empty()) {
        std::string text =
            "Some other names in " + path +
            " cannot be used; the search uses the rest, and every structure keeps its own name.\n";
        for (std::size_t i = 0; i < read.problems.size() && i < kProblemsShown; ++i)
            text += "\n" + read.problems[i];
        if (read.problems.size() > kProblemsShown)
            text += "\n(and " + std::to_string(read.problems.size() - kProblemsShown) + " more)";
        sink.ShowMessage(kOtherNamesMessageTitle, text);
    }
    return matched;
}

std::vector<SearchItem> EntrySearchItems(const std::vector<SceneSelectionNode*>& entries,
                                         const OtherNames& names) {
    std::vector<SearchItem> items;
    items.reserve(entries.size());
    for (const SceneSelectionNode* entry : entries) {
        SearchItem item{DecodeName(entry->GetName()), {}};
        // Looked up by the decoded name, the same key MatchOtherNames stored its targets under.
        if (const std::vector<std::string>* others = names.Find(item.name))
            item.otherNames = *others;
        items.push_back(std::move(item));
    }
    return items;
}

std::vector<SearchItem> EntrySearchItems(const std::vector<SceneSelectionNode*>& entries,
                                         const OtherNames& names, const StructureNames& languageNames) {
    // Starts from the other-names items, then appends each non-empty language name, English
    // included, after the file's names.
    std::vector<SearchItem> items = EntrySearchItems(entries, names);
    for (SearchItem& item : items) {
        if (const LanguageNames* found = languageNames.Find(item.name)) {
            for (const std::string& name : *found) {
                if (!name.empty())
                    item.otherNames.push_back(name);
            }
        }
    }
    return items;
}

} // namespace torsanel
