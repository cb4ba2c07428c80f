#include "search/OtherNamesFile.h"

#include "scene/RegularFile.h"
#include "search/TextDecoding.h"
#include "selection/LineReader.h"

#include <cerrno>
#include <sys/stat.h>

namespace torsanel {

namespace {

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

bool OtherNames::Add(const std::string& structure, const std::string& text) {
    // Spaces around a name are not part of it: the file could not keep them.
    const std::string otherName(Trim(text));
    if (otherName.empty() || otherName == structure)
        return true;
    auto [it, added] = index_.try_emplace(structure, structures_.size());
    if (added) {
        structures_.push_back({structure, {}});
        known_.emplace_back();
    }
    std::vector<std::string>& names = structures_[it->second].otherNames;
    std::unordered_set<std::string>& known = known_[it->second];
    if (known.contains(otherName))
        return true;
    if (names.size() >= kMaxOtherNamesPerStructure || count_ >= kMaxOtherNames)
        return false;
    known.insert(otherName);
    names.push_back(otherName);
    ++count_;
    return true;
}

const std::vector<std::string>* OtherNames::Find(const std::string& structure) const {
    const auto it = index_.find(structure);
    return it == index_.end() ? nullptr : &structures_[it->second].otherNames;
}

OtherNamesReadResult ReadOtherNames(std::istream& in) {
    OtherNamesReadResult result;
    LineReader reader(in);
    std::string structure;
    bool haveStructure = false;
    bool reportedOrphans = false;
    std::size_t skipped = 0;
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
            raw.remove_prefix(3); // a byte order mark
        std::string line;
        if (IsValidUtf8(raw)) {
            line.assign(raw);
        } else {
            line = Latin1ToUtf8(raw);
            result.problems.push_back(Line(number) + "not UTF-8, read as Latin-1");
        }
        // Other control characters would only make names nobody can type.
        for (char& c : line) {
            if (static_cast<unsigned char>(c) < 0x20)
                c = ' ';
        }
        // The first character decides, as in the node list: a comment, a structure, or a name.
        if (line.empty() || line.front() == '#')
            continue;
        if (line.front() == '"') {
            const std::string_view quoted =
                std::string_view(line).substr(0, line.find_last_not_of(" \t") + 1);
            if (quoted.size() < 2 || quoted.back() != '"') {
                result.problems.push_back(Line(number) +
                                          "a structure's name without its closing quote; the names "
                                          "after it up to the next structure are skipped");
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
                result.problems.push_back(Line(number) + "an other name before the first structure, skipped");
            reportedOrphans = true;
            continue;
        }
        if (!result.names.Add(structure, std::string(text)))
            ++skipped;
    }
    if (skipped != 0)
        result.problems.push_back(std::to_string(skipped) + " other names skipped: a structure has at most " +
                                  std::to_string(OtherNames::kMaxOtherNamesPerStructure) +
                                  " and a file at most " + std::to_string(OtherNames::kMaxOtherNames));
    if (reader.TooLarge())
        result.problems.push_back("the file is larger than " + ByteCountText(LineReader::kMaxFileBytes) +
                                  "; reading stopped after line " + std::to_string(reader.LineNumber()));
    else if (reader.Failed())
        result.problems.push_back("reading stopped after line " + std::to_string(reader.LineNumber()));
    return result;
}

OtherNamesReadResult ReadOtherNamesFile(const std::string& path) {
    // The file is optional: only its absence says nothing. A link to a missing file is a mistake to
    // tell.
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 && errno == ENOENT)
        return {};
    RegularFile file(path, LineReader::kMaxFileBytes);
    if (!file.IsOpen()) {
        OtherNamesReadResult result;
        result.problems.push_back("the file cannot be read: " + file.Problem());
        return result;
    }
    return ReadOtherNames(file.Stream());
}

std::string WriteOtherNames(const OtherNames& names) {
    std::string text =
        "# Other names of the structures of this model, for the search field of the viewer.\n"
        "# A line \"NAME\" in double quotes names a structure as the node list does; each line\n"
        "# after it, up to the next quoted name, is one other name of it. Add your own the same\n"
        "# way, in UTF-8; lines starting with # are comments.\n";
    for (const OtherNames::Structure& s : names.Structures()) {
        text += "\n\"" + s.name + "\"\n";
        for (const std::string& name : s.otherNames) {
            // A leading space keeps a name that starts like a comment or a structure a name.
            text += (name.front() == '#' || name.front() == '"' ? " " : "") + name + "\n";
        }
    }
    return text;
}

} // namespace torsanel
