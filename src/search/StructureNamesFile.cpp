/*
 * Reads, writes and applies the names of a model's structures in other languages.
 * ReadStructureNames drives StructureBlockReader and splits each line under a structure into a
 * language code and a name. These are stored in StructureNames, which keeps structures in
 * first-named order in a vector and finds them by name through a map of indexes.
 * LoadStructureNames reads the file, keeps only the structures among the root's entries and turns
 * every problem into one message. WriteStructureNames produces text in the form the reader
 * accepts, and NameIn picks the name to show.
 */
#include "search/StructureNamesFile.h"

#include "scene/RegularFile.h"
#include "search/StructureBlockReader.h"
#include "search/TextDecoding.h"
#include "selection/IMessageSink.h"
#include "selection/LineReader.h"
#include "selection/RootSelectionNode.h"
#include "selection/SceneSelectionNode.h"

#include <cerrno>
#include <set>
#include <sys/stat.h>

namespace torsanel {

namespace {

// At most this many problems are listed in the message; the rest are only counted.
constexpr std::size_t kProblemsShown = 10;

} // namespace

bool StructureNames::Set(const std::string& structure, std::size_t language, const std::string& name) {
    // Rejected before the structure is indexed, so a bad language or an empty name never adds an
    // empty structure.
    if (language >= kNameLanguages || name.empty())
        return false;
    // A new structure's index is the vector's size before the push_back below, so index_ and
    // structures_ stay in step.
    auto [it, added] = index_.try_emplace(structure, structures_.size());
    if (added)
        structures_.push_back({structure, {}});
    std::string& slot = structures_[it->second].names[language];
    if (!slot.empty())
        return false;
    slot = name;
    return true;
}

const LanguageNames* StructureNames::Find(const std::string& structure) const {
    const auto it = index_.find(structure);
    // The pointer points into structures_ and may be left dangling by a later Set that adds a
    // structure and grows the vector.
    return it == index_.end() ? nullptr : &structures_[it->second].names;
}

StructureNamesReadResult ReadStructureNames(std::istream& in) {
    StructureNamesReadResult result;
    StructureBlockReader blocks(in, "a name before the first structure, skipped");
    std::string_view text;
    while (blocks.Next(text, result.problems)) {
        const std::size_t number = blocks.LineNumber();
        const std::string& structure = blocks.Structure();
        // The code runs to the first space: "la Os femoris" gives code "la" and name "Os femoris",
        // while "la" alone gives an empty name, reported below.
        const std::size_t space = text.find(' ');
        const std::string_view code = text.substr(0, space);
        const std::size_t language = LanguageOfCode(code);
        const std::string_view name =
            space == std::string_view::npos ? std::string_view() : TrimSpaces(text.substr(space));
        // LanguageOfCode answers kNameLanguages for a code it does not know.
        if (language == kNameLanguages) {
            result.problems.push_back(LineProblemPrefix(number) + "\"" + std::string(code) +
                                      "\" is no language code (en, la, fr, es, pt, it), skipped");
            continue;
        }
        if (name.empty()) {
            result.problems.push_back(LineProblemPrefix(number) + "a language code without a name, skipped");
            continue;
        }
        if (!result.names.Set(structure, language, std::string(name)))
            result.problems.push_back(LineProblemPrefix(number) + "a second " + std::string(code) +
                                      " name of \"" + structure + "\", skipped");
    }
    if (std::string stop = blocks.StopProblem(); !stop.empty())
        result.problems.push_back(std::move(stop));
    return result;
}

StructureNamesReadResult ReadStructureNamesFile(const std::string& path) {
    struct stat status {};
    // Only a path that does not exist is quiet; any other lstat failure is left to RegularFile to
    // report.
    if (::lstat(path.c_str(), &status) != 0 && errno == ENOENT)
        return {};
    RegularFile file(path, LineReader::kMaxFileBytes);
    if (!file.IsOpen()) {
        StructureNamesReadResult result;
        result.problems.push_back("the file cannot be read: " + file.Problem());
        return result;
    }
    return ReadStructureNames(file.Stream());
}

std::string WriteStructureNames(const StructureNames& names, const std::string& sourceComment) {
    std::string text =
        "# Names of the structures of this model in other languages, for the viewer and its search.\n"
        "# A line \"NAME\" in double quotes names a structure as the node list does; each line after it\n"
        "# is a language code (en English, la Latin, fr French, es Spanish, pt Portuguese, it Italian),\n"
        "# a space and the structure's name in that language. UTF-8; lines starting with # are comments.\n";
    // Each line of sourceComment becomes a comment line, so "a\nb" gives "# a\n# b\n"; a final
    // newline adds no empty comment line.
    for (std::size_t start = 0; start < sourceComment.size();) {
        std::size_t end = sourceComment.find('\n', start);
        if (end == std::string::npos)
            end = sourceComment.size();
        text += "# " + sourceComment.substr(start, end - start) + "\n";
        start = end + 1;
    }
    for (const StructureNames::Structure& s : names.Structures()) {
        // A blank line comes before each structure, and its names follow in the order of the
        // language indexes.
        text += "\n\"" + s.name + "\"\n";
        for (std::size_t k = 0; k < kNameLanguages; ++k) {
            if (!s.names[k].empty())
                text += std::string(kLanguageCodes[k]) + " " + s.names[k] + "\n";
        }
    }
    return text;
}

StructureNames LoadStructureNames(const RootSelectionNode& root, const std::string& path,
                                  IMessageSink& sink) {
    StructureNamesReadResult read = ReadStructureNamesFile(path);
    std::set<std::string> entries;
    // Entry names are compared in decoded form.
    for (const SceneSelectionNode* entry : root.entries)
        entries.insert(DecodeName(entry->GetName()));
    StructureNames kept;
    for (const StructureNames::Structure& s : read.names.Structures()) {
        // Unknown structures are reported after the problems of reading, and the message lists
        // them in that order.
        if (!entries.contains(s.name)) {
            read.problems.push_back("no structure of this model is called \"" + s.name + "\"");
            continue;
        }
        // Set skips the languages without a name.
        for (std::size_t k = 0; k < kNameLanguages; ++k)
            kept.Set(s.name, k, s.names[k]);
    }
    if (!read.problems.empty()) {
        std::string text = "Some names in " + path +
                           " cannot be used; the rest are used, and every structure keeps its own name.\n";
        // With 13 problems, the first 10 are listed and "(and 3 more)" ends the text.
        for (std::size_t i = 0; i < read.problems.size() && i < kProblemsShown; ++i)
            text += "\n" + read.problems[i];
        if (read.problems.size() > kProblemsShown)
            text += "\n(and " + std::to_string(read.problems.size() - kProblemsShown) + " more)";
        sink.ShowMessage(kNamesMessageTitle, text);
    }
    return kept;
}

std::string NameIn(const StructureNames& names, const std::string& structure, std::size_t language,
                   bool& own) {
    // English is the model's own language: its names are the English ones.
    if (language == kEnglish) {
        // Unlike the fallback below, this answer leaves own false.
        own = false;
        return structure;
    }
    const LanguageNames* found = names.Find(structure);
    // Falls back to the structure's own name when it has no entry, when the language is out of
    // range, or when its name there is empty.
    own = !found || language >= kNameLanguages || (*found)[language].empty();
    return own ? structure : (*found)[language];
}

} // namespace torsanel
