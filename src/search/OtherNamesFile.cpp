/*
 * Reads, keeps and writes the other names of structures. OtherNames keeps each structure once, in
 * the order it was first added: index_ maps a structure to its position, and known_ runs parallel
 * to structures_ with one set of names per structure, so a repeated name is found with a single
 * lookup. count_ holds the total against kMaxOtherNames. ReadOtherNames passes each name line from
 * StructureBlockReader to Add and collects the problems. ReadOtherNamesFile checks whether the
 * path exists before it opens the file. WriteOtherNames produces text that ReadOtherNames reads
 * back into the same names.
 */
#include "search/OtherNamesFile.h"

#include "scene/RegularFile.h"
#include "search/StructureBlockReader.h"
#include "selection/LineReader.h"

#include <cerrno>
#include <sys/stat.h>

namespace torsanel {

bool OtherNames::Add(const std::string& structure, const std::string& text) {
    // Spaces around a name are not part of it: the file could not keep them.
    const std::string otherName(TrimSpaces(text));
    // An empty name or the structure's own name returns true, so it is not counted as skipped, and
    // the structure is not registered by it.
    if (otherName.empty() || otherName == structure)
        return true;
    // The new position is the size before the push, so structures_ and known_ must grow together
    // to stay valid for that index.
    auto [it, added] = index_.try_emplace(structure, structures_.size());
    if (added) {
        structures_.push_back({structure, {}});
        known_.emplace_back();
    }
    std::vector<std::string>& names = structures_[it->second].otherNames;
    std::unordered_set<std::string>& known = known_[it->second];
    // A repeat is dropped before the bounds are checked, so a duplicate at a full structure is not
    // reported as skipped.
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
    // The pointer refers into structures_ and is valid only until the next Add, which may
    // reallocate the vector.
    return it == index_.end() ? nullptr : &structures_[it->second].otherNames;
}

OtherNamesReadResult ReadOtherNames(std::istream& in) {
    OtherNamesReadResult result;
    StructureBlockReader blocks(in, "an other name before the first structure, skipped");
    // Refused names are only counted, so a long file gives one summary problem instead of one per
    // line.
    std::size_t skipped = 0;
    std::string_view text;
    while (blocks.Next(text, result.problems)) {
        if (!result.names.Add(blocks.Structure(), std::string(text)))
            ++skipped;
    }
    if (skipped != 0)
        result.problems.push_back(std::to_string(skipped) + " other names skipped: a structure has at most " +
                                  std::to_string(OtherNames::kMaxOtherNamesPerStructure) +
                                  " and a file at most " + std::to_string(OtherNames::kMaxOtherNames));
    // The reader's stop reason, if any, comes after the skip count.
    if (std::string stop = blocks.StopProblem(); !stop.empty())
        result.problems.push_back(std::move(stop));
    return result;
}

OtherNamesReadResult ReadOtherNamesFile(const std::string& path) {
    // The file is optional: only its absence says nothing. A link to a missing file is a mistake to
    // tell.
    struct stat status {};
    // lstat does not follow links, so a dangling link counts as existing and fails at the open
    // below, which reports it; other lstat errors also go on to the open.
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
