#include "search/StructureNamesFile.h"

#include "scene/RegularFile.h"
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

constexpr std::size_t kProblemsShown = 10;

std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string Line(std::size_t number) {
    return "line " + std::to_string(number) + ": ";
}

} // namespace

bool StructureNames::Set(const std::string& structure, std::size_t language, const std::string& name) {
    if (language >= kNameLanguages || name.empty())
        return false;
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
    return it == index_.end() ? nullptr : &structures_[it->second].names;
}

StructureNamesReadResult ReadStructureNames(std::istream& in) {
    StructureNamesReadResult result;
    LineReader reader(in);
    std::string structure;
    bool haveStructure = false;
    bool reportedOrphans = false;
    for (;;) {
        std::string_view raw;
        const LineReader::Result r = reader.Next(raw);
        if (r == LineReader::Result::End)
            break;
        const std::size_t number = reader.LineNumber();
        if (r == LineReader::Result::TooLong) {
            result.problems.push_back(Line(number) + "longer than " +
                                      std::to_string(LineReader::kMaxLineLength) + " characters, skipped");
            continue;
        }
        if (number == 1 && raw.starts_with("\xEF\xBB\xBF"))
            raw.remove_prefix(3);
        std::string line;
        if (IsValidUtf8(raw)) {
            line.assign(raw);
        } else {
            line = Latin1ToUtf8(raw);
            result.problems.push_back(Line(number) + "not UTF-8, read as Latin-1");
        }
        for (char& c : line) {
            if (static_cast<unsigned char>(c) < 0x20)
                c = ' ';
        }
        if (line.empty() || line.front() == '#')
            continue;
        if (line.front() == '"') {
            const std::string_view quoted =
                std::string_view(line).substr(0, line.find_last_not_of(" \t") + 1);
            if (quoted.size() < 2 || quoted.back() != '"') {
                result.problems.push_back(Line(number) +
                                          "a structure's name without its closing quote; the names after it "
                                          "up to the next structure are skipped");
                haveStructure = false;
                reportedOrphans = true;
                continue;
            }
            structure.assign(quoted.substr(1, quoted.size() - 2));
            haveStructure = true;
            continue;
        }
        const std::string_view text = Trim(line);
        if (text.empty())
            continue;
        if (!haveStructure) {
            if (!reportedOrphans)
                result.problems.push_back(Line(number) + "a name before the first structure, skipped");
            reportedOrphans = true;
            continue;
        }
        const std::size_t space = text.find(' ');
        const std::string_view code = text.substr(0, space);
        const std::size_t language = LanguageOfCode(code);
        const std::string_view name =
            space == std::string_view::npos ? std::string_view() : Trim(text.substr(space));
        if (language == kNameLanguages) {
            result.problems.push_back(Line(number) + "\"" + std::string(code) +
                                      "\" is no language code (en, la, fr, es, pt, it), skipped");
            continue;
        }
        if (name.empty()) {
            result.problems.push_back(Line(number) + "a language code without a name, skipped");
            continue;
        }
        if (!result.names.Set(structure, language, std::string(name)))
            result.problems.push_back(Line(number) + "a second " + std::string(code) + " name of \"" +
                                      structure + "\", skipped");
    }
    if (reader.TooLarge())
        result.problems.push_back("the file is larger than " + ByteCountText(LineReader::kMaxFileBytes) +
                                  "; reading stopped after line " + std::to_string(reader.LineNumber()));
    else if (reader.Failed())
        result.problems.push_back("reading stopped after line " + std::to_string(reader.LineNumber()));
    return result;
}

StructureNamesReadResult ReadStructureNamesFile(const std::string& path) {
    struct stat status {};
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
    for (std::size_t start = 0; start < sourceComment.size();) {
        std::size_t end = sourceComment.find('\n', start);
        if (end == std::string::npos)
            end = sourceComment.size();
        text += "# " + sourceComment.substr(start, end - start) + "\n";
        start = end + 1;
    }
    for (const StructureNames::Structure& s : names.Structures()) {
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
    for (const SceneSelectionNode* entry : root.entries)
        entries.insert(DecodeName(entry->GetName()));
    StructureNames kept;
    for (const StructureNames::Structure& s : read.names.Structures()) {
        if (!entries.contains(s.name)) {
            read.problems.push_back("no structure of this model is called \"" + s.name + "\"");
            continue;
        }
        for (std::size_t k = 0; k < kNameLanguages; ++k)
            kept.Set(s.name, k, s.names[k]);
    }
    if (!read.problems.empty()) {
        std::string text = "Some names in " + path +
                           " cannot be used; the rest are used, and every structure keeps its own name.\n";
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
        own = false;
        return structure;
    }
    const LanguageNames* found = names.Find(structure);
    own = !found || language >= kNameLanguages || (*found)[language].empty();
    return own ? structure : (*found)[language];
}

} // namespace torsanel
